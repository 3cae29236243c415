"""Makes the game's models: one .glb per vehicle of assets/vehicles.json, sized
from its physics, and the props. Run from the repository's root:

    blender -b --factory-startup -P tools/models/make_models.py -- [--only NAME ...]

Writes assets/models/vehicles/vehicleN.glb and assets/models/props/NAME.glb.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
from mathutils import Matrix  # noqa: E402

import bake  # noqa: E402
import glb  # noqa: E402
import props  # noqa: E402
import shapes  # noqa: E402
import vehicles  # noqa: E402
import wheels  # noqa: E402

ROOT = os.getcwd()
WHEEL_NAMES = ("WheelFL", "WheelFR", "WheelRL", "WheelRR")
WHEEL_WIDTH_M = 0.32


def vehicle_materials(colors):
    paint = glb.hex_color(colors.get("body", "#cc2222"))
    trim = glb.hex_color(colors.get("trim", "#1a1a1a"))
    return {m.name: m for m in (
        glb.Material("paint", paint, roughness=0.3),
        glb.Material("trim", trim, roughness=0.75),
        glb.Material("glass", glb.hex_color("#1d2a33"), roughness=0.08),
        glb.Material("chrome", glb.hex_color("#c9cdd2"), roughness=0.2, metallic=1.0),
        glb.Material("grille", glb.hex_color("#151515"), roughness=0.8),
        glb.Material("headlight", glb.hex_color("#fff4d6"), roughness=0.1,
                     emissive=glb.hex_color("#d8d0b0")),
        glb.Material("taillight", glb.hex_color("#a0100c"), roughness=0.2,
                     emissive=glb.hex_color("#300404")),
        glb.Material("tyre", glb.hex_color("#1c1c1c"), roughness=0.95),
        glb.Material("rim", glb.hex_color("#a3a8ae"), roughness=0.3, metallic=1.0),
        glb.Material("rim_dark", glb.hex_color("#2a2a2a"), roughness=0.8),
        glb.Material("tarp", glb.hex_color("#4b4a3c"), roughness=0.95),
    )}


def paint_uv(width, length):
    # The paint texture's stripe runs down the middle of the bonnet and roof.
    def uv(material, p):
        return (0.5 + p[0] / width, 0.5 + p[2] / length) if material == "paint" else None
    return uv


def placed_copies(parts, centres):
    out = []
    for x, y, z in centres:
        for part in parts:
            copy = part.copy()
            copy.data = part.data.copy()
            copy.data.transform(Matrix.Translation((x, y, z)))
            bpy.context.scene.collection.objects.link(copy)
            out.append(copy)
    return out


def make_vehicle(entry, out_dir):
    shapes.clear()
    d, rest = entry["dimensions"], entry.get("tuning", {}).get("suspensionRestLengthM", 0.35)
    frame = vehicles.Frame(d, rest, WHEEL_WIDTH_M)
    materials = vehicle_materials(entry.get("colors", {}))
    wheel_parts = wheels.wheel(frame.r, WHEEL_WIDTH_M)
    body_parts = vehicles.body(frame, entry["number"], wheel_parts)
    centres = [(x, y, frame.wheel_z) for x, y in frame.wheel_centres()]
    in_place = placed_copies(wheel_parts, centres)
    body = bake.primitives(body_parts, materials, paint_uv(frame.w, frame.l), occluders=in_place)
    wheel = bake.primitives(wheel_parts, materials, reach=0.15, strength=0.6)
    nodes = [glb.Node("Body", body)]
    for name, (x, y, z) in zip(WHEEL_NAMES, centres):
        nodes.append(glb.Node(name, wheel if name == "WheelFL" else None, (x, z, y),
                              turned_half=x > 0, mesh_of=None if name == "WheelFL" else "WheelFL"))
    path = os.path.join(out_dir, "vehicle%d.glb" % entry["number"])
    glb.write(path, nodes)
    triangles = sum(p.triangle_count() for p in body) + 4 * sum(p.triangle_count() for p in wheel)
    print("model: %s (%s) %d triangles, %d bytes" % (path, entry["name"], triangles,
                                                      os.path.getsize(path)))


def main(argv):
    only = set(argv[argv.index("--only") + 1:]) if "--only" in argv else None
    with open(os.path.join(ROOT, "assets", "vehicles.json")) as f:
        entries = json.load(f)["vehicles"]
    vehicle_dir = os.path.join(ROOT, "assets", "models", "vehicles")
    os.makedirs(vehicle_dir, exist_ok=True)
    for entry in entries:
        if only is None or "vehicle%d" % entry["number"] in only:
            make_vehicle(entry, vehicle_dir)
    prop_dir = os.path.join(ROOT, "assets", "models", "props")
    os.makedirs(prop_dir, exist_ok=True)
    for name, build in props.PROPS.items():
        if only is None or name in only:
            shapes.clear()
            props.write(name, build, prop_dir)


main(sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else [])
