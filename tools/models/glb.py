"""Writes glTF 2.0 binaries (.glb) from plain vertex and index lists.

Coordinates come in the game's axes (x right, y up, z forward, left-handed)
and are written in glTF's (+x the model's left): x is negated, which turns
the winding, so every triangle is written the other way round.
"""
import json
import struct


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def hex_color(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Primitive:
    """Triangles of one material: positions, normals, optional uvs, colours."""

    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.uvs, self.colors = [], [], [], []
        self.indices = []
        self._index = {}

    def vertex(self, position, normal, uv, color):
        key = (tuple(round(v, 5) for v in position), tuple(round(v, 3) for v in normal),
               None if uv is None else tuple(round(v, 4) for v in uv), tuple(color))
        found = self._index.get(key)
        if found is None:
            found = len(self.positions)
            self._index[key] = found
            self.positions.append(position)
            self.normals.append(normal)
            self.uvs.append(uv)
            self.colors.append(color)
        return found

    def triangle(self, a, b, c):
        self.indices.extend((a, b, c))

    def triangle_count(self):
        return len(self.indices) // 3


class Material:
    def __init__(self, name, color, roughness=0.8, emissive=(0.0, 0.0, 0.0), metallic=0.0):
        self.name, self.color, self.roughness = name, color, roughness
        self.emissive, self.metallic = emissive, metallic

    def as_json(self):
        base = [round(srgb_to_linear(c), 4) for c in self.color] + [1.0]
        out = {"name": self.name,
               "pbrMetallicRoughness": {"baseColorFactor": base,
                                        "metallicFactor": self.metallic,
                                        "roughnessFactor": self.roughness}}
        if any(self.emissive):
            out["emissiveFactor"] = [round(srgb_to_linear(c), 4) for c in self.emissive]
        return out


class Node:
    """A named node: its primitives (or another node's mesh) and its place."""

    def __init__(self, name, primitives=None, translation=(0, 0, 0), turned_half=False,
                 mesh_of=None):
        self.name, self.primitives = name, primitives or []
        self.translation, self.turned_half, self.mesh_of = translation, turned_half, mesh_of


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, payload, target, component, kind, count, normalized=False, bounds=None):
        while len(self.data) % 4:
            self.data.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(payload),
                           "target": target})
        self.data.extend(payload)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component,
                    "count": count, "type": kind}
        if normalized:
            accessor["normalized"] = True
        if bounds:
            accessor["min"], accessor["max"] = bounds
        self.accessors.append(accessor)
        return len(self.accessors) - 1


ARRAY, ELEMENTS = 34962, 34963
FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125


def _primitive_json(buffer, prim, material_index):
    gl_positions = [(-x, y, z) for x, y, z in prim.positions]
    flat = [v for p in gl_positions for v in p]
    bounds = ([min(p[i] for p in gl_positions) for i in range(3)],
              [max(p[i] for p in gl_positions) for i in range(3)])
    count = len(gl_positions)
    attributes = {
        "POSITION": buffer.add(struct.pack("<%df" % len(flat), *flat), ARRAY, FLOAT, "VEC3",
                               count, bounds=bounds),
        "NORMAL": buffer.add(struct.pack("<%df" % (3 * count),
                                         *[v for x, y, z in prim.normals for v in (-x, y, z)]),
                             ARRAY, FLOAT, "VEC3", count),
        "COLOR_0": buffer.add(bytes(v for c in prim.colors for v in c), ARRAY, UBYTE, "VEC4",
                              count, normalized=True),
    }
    if all(uv is not None for uv in prim.uvs):
        attributes["TEXCOORD_0"] = buffer.add(
            struct.pack("<%df" % (2 * count), *[v for uv in prim.uvs for v in uv]), ARRAY, FLOAT,
            "VEC2", count)
    turned = []
    for i in range(0, len(prim.indices), 3):
        turned.extend((prim.indices[i], prim.indices[i + 2], prim.indices[i + 1]))
    wide = count > 65535
    payload = struct.pack("<%d%s" % (len(turned), "I" if wide else "H"), *turned)
    indices = buffer.add(payload, ELEMENTS, UINT if wide else USHORT, "SCALAR", len(turned))
    return {"attributes": attributes, "indices": indices, "material": material_index}


def write(path, nodes):
    """Writes the nodes (and the materials their primitives use) to a .glb."""
    buffer = _Buffer()
    materials, material_index = [], {}
    meshes, mesh_of_node = [], {}
    for node in nodes:
        if node.mesh_of is not None:
            continue
        prims = []
        for prim in node.primitives:
            if not prim.indices:
                continue
            if prim.material.name not in material_index:
                material_index[prim.material.name] = len(materials)
                materials.append(prim.material.as_json())
            prims.append(_primitive_json(buffer, prim, material_index[prim.material.name]))
        mesh_of_node[node.name] = len(meshes)
        meshes.append({"name": node.name, "primitives": prims})
    gl_nodes = []
    for node in nodes:
        x, y, z = node.translation
        entry = {"name": node.name, "mesh": mesh_of_node[node.mesh_of or node.name],
                 "translation": [-x, y, z]}
        if node.turned_half:
            entry["rotation"] = [0.0, 1.0, 0.0, 0.0]
        gl_nodes.append(entry)
    doc = {"asset": {"version": "2.0", "generator": "offroad tools/models"},
           "scene": 0, "scenes": [{"nodes": list(range(len(gl_nodes)))}], "nodes": gl_nodes,
           "meshes": meshes, "materials": materials, "accessors": buffer.accessors,
           "bufferViews": buffer.views, "buffers": [{"byteLength": len(buffer.data)}]}
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary = bytes(buffer.data) + b"\0" * (-len(buffer.data) % 4)
    total = 12 + 8 + len(text) + 8 + len(binary)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        f.write(struct.pack("<II", len(binary), 0x004E4942) + binary)
