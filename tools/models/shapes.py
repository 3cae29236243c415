"""Blender shapes in the game's axes (x right, y forward, z up in Blender),
each object tagged with the name of the material it is drawn with."""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector


def _link(name, mesh, material):
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj["material"] = material
    return obj


def _from_bmesh(name, bm, material):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    for poly in mesh.polygons:
        poly.use_smooth = True
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(40)
    return _link(name, mesh, material)


def bevel(obj, width, segments=3):
    mod = obj.modifiers.new("bevel", "BEVEL")
    mod.width, mod.segments, mod.limit_method = width, segments, "ANGLE"
    mod.harden_normals = True
    return obj


def box(name, centre, size, material, round_m=0.0, segments=2, taper=None):
    """A box, its edges rounded by round_m; taper (sx, sy) narrows its top."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    for v in bm.verts:
        if taper and v.co.z > 0:
            v.co.x *= taper[0]
            v.co.y *= taper[1]
        v.co = Vector((v.co.x * size[0], v.co.y * size[1], v.co.z * size[2])) + Vector(centre)
    obj = _from_bmesh(name, bm, material)
    if round_m > 0:
        bevel(obj, round_m, segments)
    return obj


def cylinder(name, centre, radius, depth, material, axis="X", segments=16, radius2=None,
             caps=True):
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=caps, segments=segments, radius1=radius,
                          radius2=radius if radius2 is None else radius2, depth=depth)
    turn = {"X": Matrix.Rotation(math.pi / 2, 4, "Y"), "Y": Matrix.Rotation(math.pi / 2, 4, "X"),
            "Z": Matrix.Identity(4)}[axis]
    bmesh.ops.transform(bm, matrix=Matrix.Translation(Vector(centre)) @ turn, verts=bm.verts)
    return _from_bmesh(name, bm, material)


def tube(name, a, b, radius, material, segments=8):
    """A rod from a to b."""
    a, b = Vector(a), Vector(b)
    way = b - a
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius, radius2=radius,
                          depth=way.length)
    turn = way.to_track_quat("Z", "Y").to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=Matrix.Translation((a + b) / 2) @ turn, verts=bm.verts)
    return _from_bmesh(name, bm, material)


def lathe(name, profile, material, segments=24, bumps=None):
    """Turns a profile of (radius, x) points about the x axis; bumps(i, j)
    gives extra radius at segment i, profile point j (tread blocks)."""
    bm = bmesh.new()
    rings = []
    for i in range(segments):
        angle = 2 * math.pi * i / segments
        ring = []
        for j, (r, x) in enumerate(profile):
            r += bumps(i, j) if bumps else 0.0
            ring.append(bm.verts.new((x, r * math.cos(angle), r * math.sin(angle))))
        rings.append(ring)
    for i in range(segments):
        a, b = rings[i], rings[(i + 1) % segments]
        for j in range(len(profile) - 1):
            bm.faces.new((a[j], a[j + 1], b[j + 1], b[j]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _from_bmesh(name, bm, material)


def disc(name, centre_x, radius, material, segments=24, facing=1.0):
    """A flat round face across the x axis, facing +x or -x."""
    bm = bmesh.new()
    verts = [bm.verts.new((centre_x, radius * math.cos(2 * math.pi * i / segments),
                           radius * math.sin(2 * math.pi * i / segments)))
             for i in range(segments)]
    face = bm.faces.new(verts if facing < 0 else list(reversed(verts)))
    face.normal_update()
    return _from_bmesh(name, bm, material)


def cut(target, tool):
    """Takes the tool's volume out of the target, then drops the tool."""
    mod = target.modifiers.new("cut", "BOOLEAN")
    mod.object, mod.operation, mod.solver = tool, "DIFFERENCE", "EXACT"
    bpy.context.view_layer.objects.active = target
    for m in list(target.modifiers):
        bpy.ops.object.modifier_apply(modifier=m.name)
    bpy.data.objects.remove(tool)
    return target


def mirrored_x(objects):
    """Copies of objects mirrored across x = 0 (the left side from the right)."""
    out = []
    for obj in objects:
        copy = obj.copy()
        copy.data = obj.data.copy()
        copy.data.transform(Matrix.Scale(-1, 4, (1, 0, 0)))
        copy.data.flip_normals()
        bpy.context.scene.collection.objects.link(copy)
        out.append(copy)
    return out


def clear():
    for obj in list(bpy.data.objects):
        bpy.data.objects.remove(obj)
    for mesh in list(bpy.data.meshes):
        bpy.data.meshes.remove(mesh)


def arch(name, centre, radius_in, radius_out, x_from, x_to, material, segments=8):
    """A half ring over a wheel, across x from x_from to x_to: a fender flare."""
    bm = bmesh.new()
    cy, cz = centre[1], centre[2]
    rows = []
    for i in range(segments + 1):
        a = math.pi * (0.05 + 0.9 * i / segments)
        c, s = math.cos(a), math.sin(a)
        rows.append([bm.verts.new((x, cy + r * c, cz + r * s))
                     for x, r in ((x_from, radius_in), (x_from, radius_out),
                                  (x_to, radius_out), (x_to, radius_in))])
    for i in range(segments):
        a, b = rows[i], rows[i + 1]
        for j in range(4):
            bm.faces.new((a[j], a[(j + 1) % 4], b[(j + 1) % 4], b[j]))
    bm.faces.new(rows[0])
    bm.faces.new(list(reversed(rows[-1])))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _from_bmesh(name, bm, material)


def blob(name, centre, radius, material, squash=(1.0, 1.0, 1.0), roughness=0.25, seed=1,
         subdivisions=2):
    """A lumpy ball (a rock, a crown of leaves): an icosphere pushed in and
    out by a seeded noise, then squashed."""
    import random
    rng = random.Random(seed)
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=subdivisions, radius=radius)
    bumps = [(Vector((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))).normalized(),
              rng.uniform(-roughness, roughness)) for _ in range(9)]
    for v in bm.verts:
        way = v.co.normalized()
        push = 1.0 + sum(b * max(0.0, way.dot(d)) ** 3 for d, b in bumps)
        v.co = way * radius * push
        v.co = Vector((v.co.x * squash[0], v.co.y * squash[1], v.co.z * squash[2])) + Vector(centre)
    obj = _from_bmesh(name, bm, material)
    obj.data.auto_smooth_angle = math.radians(60)
    return obj
