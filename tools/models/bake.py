"""Blender objects to glb primitives: modifiers applied, smooth split
normals, and ambient occlusion baked into the vertex colours by casting
rays from each vertex over the whole assembly."""
import math

import bpy
from mathutils import Vector
from mathutils.bvhtree import BVHTree

import glb


def _directions(count=48):
    golden = math.pi * (3 - math.sqrt(5))
    out = []
    for i in range(count):
        z = 1 - 2 * (i + 0.5) / count
        r = math.sqrt(1 - z * z)
        out.append(Vector((r * math.cos(golden * i), r * math.sin(golden * i), z)))
    return out


DIRECTIONS = _directions()


def _evaluated_meshes(objects):
    graph = bpy.context.evaluated_depsgraph_get()
    out = []
    for obj in objects:
        evaluated = obj.evaluated_get(graph)
        mesh = evaluated.to_mesh()
        mesh.calc_normals_split()
        mesh.calc_loop_triangles()
        out.append((obj, evaluated, mesh))
    return out


def _occlusion_tree(meshes):
    verts, polys = [], []
    for obj, _, mesh in meshes:
        start = len(verts)
        verts.extend(obj.matrix_world @ v.co for v in mesh.vertices)
        polys.extend(tuple(start + i for i in tri.vertices) for tri in mesh.loop_triangles)
    return BVHTree.FromPolygons(verts, polys) if polys else None


def _ambient(tree, point, normal, reach, strength):
    if tree is None:
        return 1.0
    seen = total = 0.0
    for d in DIRECTIONS:
        facing = d.dot(normal)
        if facing <= 0.05:
            continue
        total += facing
        hit = tree.ray_cast(point + normal * 0.004, d, reach)
        if hit[0] is None:
            seen += facing
    return 1.0 - strength * (1.0 - seen / total) if total else 1.0


# Matte surfaces without light of their own share one material, their
# colours in their vertices: one draw for all of them, which a software
# driver pays for by the draw.
MATTE = glb.Material("matte", (1.0, 1.0, 1.0), roughness=0.9)
MATTE_FROM_ROUGHNESS = 0.75


def _merged(material):
    return (material.name != "paint" and not any(material.emissive)
            and material.roughness >= MATTE_FROM_ROUGHNESS)


def _rgba(ao, tint=(1.0, 1.0, 1.0)):
    # Stored linear, as glTF wants; the game reads it back to the shade here.
    ao = max(0.0, min(1.0, ao))
    return tuple(round(255 * glb.srgb_to_linear(ao * c)) for c in tint) + (255,)


def primitives(objects, materials, uv_for=None, occluders=(), reach=0.5, strength=0.65):
    """One primitive per material over `objects`, in game axes (the object's
    Blender x, z, y), AO from `objects` and `occluders` together."""
    meshes = _evaluated_meshes(objects)
    extra = _evaluated_meshes(occluders)
    tree = _occlusion_tree(meshes + extra)
    by_material = {}
    for obj, _, mesh in meshes:
        name = obj["material"]
        material = materials[name]
        merged = _merged(material)
        tint = material.color if merged else (1.0, 1.0, 1.0)
        group = MATTE if merged else material
        prim = by_material.setdefault(group.name, glb.Primitive(group))
        world = obj.matrix_world
        turn = world.to_3x3().inverted().transposed()
        shade = {}
        for v in mesh.vertices:
            shade[v.index] = _ambient(tree, world @ v.co, (turn @ v.normal).normalized(), reach,
                                      strength)
        for tri in mesh.loop_triangles:
            corners = []
            for loop_index, vert_index in zip(tri.loops, tri.vertices):
                p = world @ mesh.vertices[vert_index].co
                n = (turn @ mesh.loops[loop_index].normal).normalized()
                game_p, game_n = (p.x, p.z, p.y), (n.x, n.z, n.y)
                uv = uv_for(name, game_p) if uv_for else None
                corners.append(prim.vertex(game_p, game_n, uv, _rgba(shade[vert_index], tint)))
            # Swapping y and z mirrors: the winding turns with it.
            prim.triangle(corners[0], corners[2], corners[1])
    for _, evaluated, _ in meshes + extra:
        evaluated.to_mesh_clear()
    return list(by_material.values())
