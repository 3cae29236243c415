"""Props: trees, bushes, rocks, gates, stands, gantries, fences, barriers,
tyre walls, signs, flags and coins. Each stands on y = 0 at its origin,
facing +z, at the size the game places it at."""
import math
import os

import bake
import glb
import shapes

MATERIALS = {m.name: m for m in (
    glb.Material("bark", glb.hex_color("#6b4a30"), roughness=0.95),
    glb.Material("pine", glb.hex_color("#2b5e35"), roughness=0.9),
    glb.Material("leaves", glb.hex_color("#4a7d2e"), roughness=0.9),
    glb.Material("stone", glb.hex_color("#8e8a84"), roughness=0.9),
    glb.Material("wood", glb.hex_color("#94704a"), roughness=0.85),
    glb.Material("concrete", glb.hex_color("#bdb8ae"), roughness=0.9),
    glb.Material("red", glb.hex_color("#c8281e"), roughness=0.5),
    glb.Material("white", glb.hex_color("#efefea"), roughness=0.5),
    glb.Material("orange", glb.hex_color("#f07818"), roughness=0.5),
    glb.Material("dark", glb.hex_color("#222222"), roughness=0.6),
    glb.Material("tyre", glb.hex_color("#1c1c1c"), roughness=0.95),
    glb.Material("metal", glb.hex_color("#9aa0a6"), roughness=0.35, metallic=1.0),
    glb.Material("moss", glb.hex_color("#5c7354"), roughness=0.95),
    glb.Material("redrock", glb.hex_color("#8c4d40"), roughness=0.9),
    glb.Material("stage", glb.hex_color("#5a5e66"), roughness=0.9),
    glb.Material("gold", glb.hex_color("#ffcc26"), roughness=0.25, metallic=1.0,
                 emissive=glb.hex_color("#3a2a00")),
)}


def tree_pine():
    parts = [shapes.cylinder("trunk", (0, 0, 1.0), 0.22, 2.0, "bark", axis="Z", segments=6,
                             radius2=0.16, caps=False)]
    for i, (r, z, h) in enumerate(((1.7, 2.2, 2.4), (1.35, 3.4, 2.2), (0.95, 4.5, 2.0))):
        # Only the lowest skirt can be seen from below.
        parts.append(shapes.cylinder("crown%d" % i, (0, 0, z + h / 2), r, h, "pine", axis="Z",
                                     segments=9, radius2=0.0, caps=i == 0))
    return parts


def tree_broadleaf():
    parts = [shapes.cylinder("trunk", (0, 0, 1.3), 0.25, 2.6, "bark", axis="Z", segments=6,
                             radius2=0.17, caps=False)]
    for i, (x, y, z, r) in enumerate(((0, 0, 3.6, 1.6), (0.9, 0.3, 3.1, 1.1),
                                      (-0.8, -0.4, 3.4, 1.15))):
        parts.append(shapes.blob("crown%d" % i, (x, y, z), r, "leaves", seed=10 + i,
                                 roughness=0.18, subdivisions=1))
    return parts


def bush():
    return [shapes.blob("bush%d" % i, c, r, "leaves", (1.0, 1.0, 0.75), 0.2, 20 + i, 1)
            for i, (c, r) in enumerate((((0, 0, 0.35), 0.55), ((0.45, 0.2, 0.28), 0.4),
                                        ((-0.4, -0.15, 0.25), 0.42)))]


def rock():
    return [shapes.blob("rock", (0, 0, 0), 1.0, "stone", (1.0, 0.9, 0.8), 0.3, 3)]


def rock_cluster():
    return [shapes.blob("rock%d" % i, c, r, "stone", (1.0, 0.9, 0.75), 0.3, 30 + i)
            for i, (c, r) in enumerate((((0, 0, 0.2), 0.9), ((1.1, 0.4, 0.05), 0.55),
                                        ((-0.9, 0.6, 0.0), 0.6), ((0.3, -0.9, 0.0), 0.45)))]


def gate_post():
    # A metre tall, striped; the game stretches it to the gate's height.
    parts = []
    for i in range(4):
        parts.append(shapes.box("band%d" % i, (0, 0, 0.125 + 0.25 * i), (0.3, 0.3, 0.25),
                                "orange" if i % 2 == 0 else "white"))
    return parts


def gate_banner():
    # A metre wide; the game stretches it across the gate.
    parts = [shapes.box("banner", (0, 0, 0), (1.0, 0.12, 0.6), "orange")]
    for i in range(8):
        parts.append(shapes.box("check%d" % i, (-0.4375 + 0.125 * i, 0, 0.22 if i % 2 else 0.1),
                                (0.125, 0.14, 0.12), "white"))
    return parts


def finish_stand():
    parts = []
    for i in range(4):
        parts.append(shapes.box("step%d" % i, (0, -0.8 * i, 0.4 + 0.5 * i), (8.0, 1.0, 0.8 + 1.0 * i),
                                "concrete", 0.03, 1))
        parts.append(shapes.box("bench%d" % i, (0, -0.8 * i + 0.2, 0.9 + 0.5 * i + 0.4 * i),
                                (7.6, 0.35, 0.08), "red" if i % 2 else "white"))
    for x in (-3.9, 0.0, 3.9):
        parts.append(shapes.tube("column", (x, -3.0, 0), (x, -3.0, 4.6), 0.1, "metal", 8))
        parts.append(shapes.tube("column", (x, 0.6, 0), (x, 0.6, 3.6), 0.08, "metal", 8))
    parts.append(shapes.box("roof", (0, -1.2, 4.3), (8.4, 4.4, 0.12), "red", 0.04, 1, (1.0, 0.9)))
    return parts


def gantry():
    half = 7.0
    parts = []
    for side in (-1, 1):
        parts.append(shapes.box("pillar", (side * half, 0, 3.0), (0.6, 0.6, 6.0), "white", 0.05, 2))
        parts.append(shapes.box("foot", (side * half, 0, 0.2), (1.0, 1.0, 0.4), "concrete", 0.05, 1))
    parts.append(shapes.box("beam", (0, 0, 6.2), (2 * half + 0.6, 0.7, 1.2), "dark", 0.05, 2))
    for i in range(16):
        for row in range(2):
            parts.append(shapes.box("check", (-3.75 + 0.5 * i, -0.37, 5.9 + 0.5 * row + 0.05),
                                    (0.5, 0.04, 0.5),
                                    "white" if (i + row) % 2 == 0 else "dark"))
    return parts


def fence():
    # Four metres along x, posts at the ends and the middle.
    parts = [shapes.box("post", (x, 0, 0.55), (0.12, 0.12, 1.1), "wood", 0.015, 1)
             for x in (-2.0, 0.0, 2.0)]
    for z in (0.45, 0.9):
        parts.append(shapes.box("rail", (0, 0.07, z), (4.1, 0.05, 0.14), "wood", 0.015, 1))
    return parts


def barrier():
    # A three metre concrete block with a sloped face, red and white bands along its top.
    parts = [shapes.box("block", (0, 0, 0.4), (3.0, 0.6, 0.8), "concrete", 0.04, 2, (1.0, 0.45))]
    for i in range(6):
        parts.append(shapes.box("band", (-1.25 + 0.5 * i, 0, 0.78), (0.5, 0.3, 0.06),
                                "red" if i % 2 == 0 else "white"))
    return parts


def tyre_wall():
    parts = []
    # Few sides and a plain profile: tracks line their bends with rows of these.
    profile = [(0.18, -0.14), (0.36, 0.0), (0.18, 0.14)]
    for row in range(3):
        for i in range(4):
            x = -1.05 + 0.7 * i + (0.35 if row % 2 else 0.0)
            if row % 2 and i == 3:
                continue
            t = shapes.lathe("tyre", profile, "tyre", 8)
            t.data.transform(_lay_flat(x, 0.15 + 0.3 * row))
            parts.append(t)
    return parts


def _lay_flat(x, z):
    from mathutils import Matrix
    return Matrix.Translation((x, 0, z)) @ Matrix.Rotation(math.pi / 2, 4, "Y")


def sign():
    parts = [shapes.tube("post", (0, 0, 0), (0, 0, 1.6), 0.05, "metal", 8),
             shapes.box("board", (0, 0.06, 1.6), (1.2, 0.06, 0.6), "white", 0.02, 1)]
    for i, x in enumerate((-0.3, 0.05, 0.4)):
        parts.append(shapes.box("chevron%d" % i, (x, 0.1, 1.6), (0.14, 0.03, 0.45), "red"))
    return parts


def flag():
    parts = [shapes.tube("pole", (0, 0, 0), (0, 0, 3.0), 0.04, "metal", 8)]
    import bmesh
    bm = bmesh.new()
    cols, rows = 8, 4
    # Two faces a centimetre apart, each seen from its own side.
    sides = [[[bm.verts.new((0.05 + 1.1 * c / cols, 0.08 * math.sin(c * 0.9) + offset,
                             2.35 + 0.6 * r / rows))
               for r in range(rows + 1)] for c in range(cols + 1)] for offset in (0.0, 0.01)]
    for front, grid in ((True, sides[0]), (False, sides[1])):
        for c in range(cols):
            for r in range(rows):
                quad = (grid[c][r], grid[c + 1][r], grid[c + 1][r + 1], grid[c][r + 1])
                bm.faces.new(quad if front else tuple(reversed(quad)))
    parts.append(shapes._from_bmesh("cloth", bm, "orange"))
    return parts


def coin():
    # Standing on edge, facing along z.
    return [shapes.cylinder("coin", (0, 0, 0.5), 0.5, 0.12, "gold", axis="Y", segments=20),
            shapes.cylinder("face", (0, 0, 0.5), 0.36, 0.14, "gold", axis="Y", segments=20)]


def crate():
    # A metre cube of planks on y = 0; the game stretches it to the prop's size.
    parts = [shapes.box("crate", (0, 0, 0.5), (0.92, 0.92, 0.92), "wood", 0.02, 1)]
    for z in (0.04, 0.96):
        for (x, y, sx, sy) in ((0, 0.47, 1.0, 0.08), (0, -0.47, 1.0, 0.08), (0.47, 0, 0.08, 1.0),
                               (-0.47, 0, 0.08, 1.0)):
            parts.append(shapes.box("edge", (x, y, z), (sx, sy, 0.08), "bark"))
    for x in (-0.47, 0.47):
        for y in (-0.47, 0.47):
            parts.append(shapes.box("corner", (x, y, 0.5), (0.08, 0.08, 1.0), "bark"))
    return parts


def turntable():
    # The garage's stage: a low disc with a bright rim.
    from mathutils import Matrix
    rim = shapes.lathe("rim", [(4.1, 0.0), (4.2, 0.02), (4.2, 0.1), (4.1, 0.13)], "metal", 48)
    rim.data.transform(Matrix.Rotation(-math.pi / 2, 4, "Y"))
    return [shapes.cylinder("deck", (0, 0, 0.06), 4.1, 0.12, "stage", axis="Z", segments=48), rim]


def hill():
    # A far hill, 80 m across, rising 16 m over its origin; its lower half stays underground.
    return [shapes.blob("hill", (0, 0, 0), 40.0, "moss", (1.0, 1.0, 0.4), 0.12, 40, 2)]


def tower():
    # A far spire of red rock, 30 m tall on a 3 m radius, centred on its origin.
    return [shapes.cylinder("spire", (0, 0, 0), 3.0, 30.0, "redrock", axis="Z", segments=12,
                            radius2=2.2),
            shapes.blob("cap", (0, 0, 15.0), 2.6, "redrock", (1.0, 1.0, 0.5), 0.2, 41, 1)]


PROPS = {
    "tree_pine": {"tree_pine": tree_pine},
    "tree_broadleaf": {"tree_broadleaf": tree_broadleaf},
    "bush": {"bush": bush},
    "rock": {"rock": rock},
    "rock_cluster": {"rock_cluster": rock_cluster},
    "gate": {"Post": gate_post, "Banner": gate_banner},
    "finish_stand": {"finish_stand": finish_stand},
    "gantry": {"gantry": gantry},
    "fence": {"fence": fence},
    "barrier": {"barrier": barrier},
    "tyre_wall": {"tyre_wall": tyre_wall},
    "sign": {"sign": sign},
    "flag": {"flag": flag},
    "coin": {"coin": coin},
    "crate": {"crate": crate},
    "turntable": {"turntable": turntable},
    "hill": {"hill": hill},
    "tower": {"tower": tower},
}


def write(name, nodes, out_dir):
    """One node per entry, its parts' AO taken over the whole prop."""
    built = {node: build() for node, build in nodes.items()}
    everything = [part for parts in built.values() for part in parts]
    out = []
    for node, parts in built.items():
        others = [p for p in everything if p not in parts]
        out.append(glb.Node(node, bake.primitives(parts, MATERIALS, occluders=others, reach=0.8,
                                                  strength=0.55)))
    path = os.path.join(out_dir, name + ".glb")
    glb.write(path, out)
    triangles = sum(p.triangle_count() for n in out for p in n.primitives)
    print("model: %s %d triangles, %d bytes" % (path, triangles, os.path.getsize(path)))
