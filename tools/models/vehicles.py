"""Vehicle bodies in four families (jeep, pickup, buggy, truck) and a rally
car, sized from a vehicle's physics dimensions, with off-road kit per vehicle."""
import math

import shapes

# Per vehicle number: family, cabin share of the length, and the kit it carries.
STYLES = {
    0: ("jeep", {"spare", "snorkel", "roof_rack", "bull_bar", "round_lamps"}),
    1: ("jeep_short", {"spare", "roll_bar", "round_lamps", "light_bar", "soft_top"}),
    2: ("pickup", {"light_bar"}),
    3: ("pickup", {"roll_bar", "snorkel"}),
    4: ("jeep", {"roof_rack"}),
    5: ("buggy", {"light_bar"}),
    6: ("truck", {"snorkel"}),
    7: ("buggy", {"spare"}),
    8: ("rally", {"wing"}),
    9: ("pickup", {"roll_bar", "light_bar"}),
    10: ("buggy", {"wing"}),
    11: ("truck", {"light_bar"}),
    12: ("buggy", {"light_bar", "roll_bar"}),
    13: ("rally", {"roof_rack", "light_bar"}),
    14: ("rally", {"wing", "bull_bar"}),
    15: ("jeep_short", {"roll_bar", "snorkel"}),
}


class Frame:
    """Where things go, from the physics dimensions: the body's origin is the
    chassis box's centre, the wheels hang below its floor."""

    def __init__(self, d, rest_m, wheel_width):
        self.w, self.l, self.h = d["widthM"], d["lengthM"], d["heightM"]
        self.r, self.wheelbase, self.track = d["wheelRadiusM"], d["wheelbaseM"], d["trackM"]
        self.wheel_width = wheel_width
        self.wheel_z = -0.5 * self.h - 0.6 * rest_m
        self.floor = self.wheel_z + 0.1
        self.axles = (0.5 * self.wheelbase, -0.5 * self.wheelbase)

    def wheel_centres(self):
        x, y = 0.5 * self.track, self.axles
        return [(-x, y[0]), (x, y[0]), (-x, y[1]), (x, y[1])]


def _arches(hull, f, depth_in):
    """Wheel wells cut into the sides, and flares over them."""
    parts = []
    for x, y in f.wheel_centres():
        side = 1 if x > 0 else -1
        inner = abs(x) - 0.5 * f.wheel_width - depth_in
        tool = shapes.cylinder("well", (side * (inner + 0.5), y, f.wheel_z), f.r + 0.07, 1.0,
                               "trim", axis="X", segments=20)
        shapes.cut(hull, tool)
        outer = 0.5 * f.w + 0.03
        parts.append(shapes.arch("flare", (0, y, f.wheel_z), f.r + 0.06, f.r + 0.13,
                                 side * (outer - 0.09), side * outer, "trim"))
    return parts


def _lamps(f, front_y, rear_y, lamp_z, round_lamps):
    parts = []
    for side in (-1, 1):
        x = side * 0.34 * f.w
        if round_lamps:
            parts.append(shapes.cylinder("headlamp", (x, front_y + 0.01, lamp_z), 0.09, 0.06,
                                         "headlight", axis="Y", segments=14))
        else:
            parts.append(shapes.box("headlamp", (x, front_y + 0.005, lamp_z), (0.26, 0.05, 0.1),
                                    "headlight", 0.02, 1))
        parts.append(shapes.box("taillamp", (side * 0.4 * f.w, rear_y - 0.005, lamp_z),
                                (0.12, 0.05, 0.16), "taillight", 0.015, 1))
    return parts


def _grille(f, front_y, z, height, slots):
    parts = [shapes.box("grille", (0, front_y, z), (0.42 * f.w, 0.04, height), "grille", 0.02, 1)]
    for i in range(slots):
        x = (i - (slots - 1) / 2) * 0.36 * f.w / slots
        parts.append(shapes.box("slat", (x, front_y + 0.02, z), (0.022, 0.03, height * 0.85),
                                "chrome"))
    return parts


def _bumpers(f, front_y, rear_y, z, bull_bar):
    parts = [shapes.box("bumper_f", (0, front_y + 0.06, z), (f.w * 0.98, 0.18, 0.18), "trim", 0.05),
             shapes.box("bumper_r", (0, rear_y - 0.06, z), (f.w * 0.98, 0.16, 0.16), "trim", 0.05)]
    if bull_bar:
        y = front_y + 0.2
        for side in (-1, 1):
            parts.append(shapes.tube("bull", (side * 0.3 * f.w, y, z), (side * 0.25 * f.w, y,
                                                                       z + 0.35), 0.03, "chrome"))
        parts.append(shapes.tube("bull", (-0.25 * f.w, y, z + 0.35), (0.25 * f.w, y, z + 0.35),
                                 0.03, "chrome"))
    return parts


def _greenhouse(f, y_from, y_to, base_z, height, taper):
    """Glass with the roof, pillars, a black belt line and mirrors."""
    length, width = y_to - y_from, f.w * 0.9
    centre_y = 0.5 * (y_from + y_to)
    parts = [shapes.box("glass", (0, centre_y, base_z + height / 2), (width, length, height),
                        "glass", 0.05, 2, taper)]
    roof_w, roof_l = width * taper[0] + 0.04, length * taper[1] + 0.04
    parts.append(shapes.box("roof", (0, centre_y, base_z + height + 0.03), (roof_w, roof_l, 0.07),
                            "paint", 0.035, 2))
    top_z = base_z + height
    for side in (-1, 1):
        for end, top_end in ((y_from, centre_y - 0.5 * roof_l + 0.02),
                             (y_to, centre_y + 0.5 * roof_l - 0.02)):
            parts.append(shapes.tube("pillar", (side * width / 2, end, base_z),
                                     (side * roof_w / 2, top_end, top_z), 0.045, "paint", 6))
        parts.append(shapes.box("belt", (side * width / 2, centre_y, base_z + 0.02),
                                (0.05, length, 0.05), "trim"))
        parts.append(shapes.box("mirror", (side * (width / 2 + 0.1), y_to - 0.05, base_z + 0.1),
                                (0.08, 0.05, 0.12), "trim", 0.02, 1))
        parts.append(shapes.box("stalk", (side * (width / 2 + 0.04), y_to - 0.05, base_z + 0.06),
                                (0.1, 0.03, 0.03), "trim"))
    parts.append(shapes.box("frame", (0, y_to + 0.01, base_z + 0.02), (width, 0.05, 0.05), "trim"))
    return parts, top_z + 0.07


def _kit(f, kit, roof_z, roof_from, roof_to, rear_y, wheel_parts):
    parts = []
    half = 0.4 * f.w
    if "roof_rack" in kit:
        for side in (-1, 1):
            parts.append(shapes.tube("rack", (side * half, roof_from, roof_z + 0.1),
                                     (side * half, roof_to, roof_z + 0.1), 0.02, "trim", 6))
        for i in range(4):
            y = roof_from + (roof_to - roof_from) * (i + 0.5) / 4
            parts.append(shapes.tube("rack", (-half, y, roof_z + 0.1), (half, y, roof_z + 0.1),
                                     0.018, "trim", 6))
        parts.append(shapes.box("load", (0, 0.5 * (roof_from + roof_to), roof_z + 0.2),
                                (0.8 * half, 0.35 * (roof_to - roof_from), 0.16), "tarp", 0.04))
    if "light_bar" in kit:
        y = roof_to - 0.1
        parts.append(shapes.box("lightbar", (0, y, roof_z + 0.08), (1.5 * half, 0.08, 0.1),
                                "trim", 0.02, 1))
        for i in range(4):
            x = (i - 1.5) * 0.35 * half
            parts.append(shapes.cylinder("spot", (x, y + 0.045, roof_z + 0.08), 0.04, 0.03,
                                         "headlight", axis="Y", segments=10))
    if "snorkel" in kit:
        x, y = 0.5 * f.w + 0.04, roof_to + 0.3
        parts.append(shapes.tube("snorkel", (x, y, f.floor + 0.35), (x, y - 0.25, roof_z),
                                 0.05, "trim", 8))
        parts.append(shapes.box("snorkel_cap", (x, y - 0.22, roof_z + 0.05), (0.12, 0.16, 0.1),
                                "trim", 0.03, 1))
    if "spare" in kit:
        parts.extend(_spare(wheel_parts, rear_y - 0.5 * f.wheel_width - 0.02,
                            f.floor + 0.2 + f.r))
    return parts


def _spare(wheel_parts, y, z):
    import bpy
    from mathutils import Matrix
    out = []
    for part in wheel_parts:
        copy = part.copy()
        copy.data = part.data.copy()
        copy.data.transform(Matrix.Translation((0, y, z)) @ Matrix.Rotation(math.pi / 2, 4, "Z"))
        bpy.context.scene.collection.objects.link(copy)
        out.append(copy)
    return out


def _roll_bar(f, y, z_from, z_to, width):
    return [shapes.tube("rollbar", (-width, y, z_from), (-width, y, z_to), 0.04, "chrome"),
            shapes.tube("rollbar", (width, y, z_from), (width, y, z_to), 0.04, "chrome"),
            shapes.tube("rollbar", (-width, y, z_to), (width, y, z_to), 0.04, "chrome"),
            shapes.tube("rollbar", (-width, y, z_to), (-width * 0.9, y - 0.5, z_from), 0.035,
                        "chrome"),
            shapes.tube("rollbar", (width, y, z_to), (width * 0.9, y - 0.5, z_from), 0.035,
                        "chrome")]


def _hull(f, top, round_m=0.1, width_share=0.98, length_share=1.0):
    height = top - f.floor
    return shapes.box("hull", (0, 0, f.floor + height / 2),
                      (f.w * width_share, f.l * length_share, height), "paint", round_m, 3)


def _closed_car(f, kit, hull_top, cab, glass_h, taper, grille_slots):
    """Jeeps, rally cars: a hull, a greenhouse on it, the lamps and kit."""
    front, rear = 0.5 * f.l, -0.5 * f.l
    hull = _hull(f, hull_top)
    parts = [hull] + _arches(hull, f, 0.05)
    glass, roof_z = _greenhouse(f, cab[0] * f.l, cab[1] * f.l, hull_top - 0.02, glass_h, taper)
    if "soft_top" in kit:
        for part in glass:
            if part.name.startswith("roof"):
                part["material"] = "tarp"
    parts += glass
    lamp_z = hull_top - 0.14
    parts += _lamps(f, front - 0.02, rear + 0.02, lamp_z, "round_lamps" in kit)
    parts += _grille(f, front - 0.01, lamp_z - 0.02, 0.2, grille_slots)
    parts += _bumpers(f, front, rear, f.floor + 0.06, "bull_bar" in kit)
    return parts, roof_z, cab[0] * f.l, cab[1] * f.l


def jeep(f, kit, wheel_parts, short=False):
    cab = (-0.33, 0.08) if short else (-0.44, 0.1)
    parts, roof_z, r0, r1 = _closed_car(f, kit, f.floor + 0.6, cab, 0.5, (0.94, 0.9), 7)
    if "roll_bar" in kit:
        parts += _roll_bar(f, r0 + 0.25, roof_z - 0.05, roof_z + 0.15, 0.4 * f.w)
    return parts + _kit(f, kit, roof_z, r0, r1, -0.5 * f.l, wheel_parts)


def rally(f, kit, wheel_parts):
    parts, roof_z, r0, r1 = _closed_car(f, kit, f.floor + 0.48, (-0.32, 0.2), 0.42, (0.82, 0.62), 3)
    if "wing" in kit:
        y, z = -0.5 * f.l + 0.15, f.floor + 0.78
        parts.append(shapes.box("wing", (0, y, z), (f.w * 0.9, 0.3, 0.04), "trim", 0.015, 1))
        for side in (-1, 1):
            parts.append(shapes.box("wing_stand", (side * 0.3 * f.w, y + 0.05, z - 0.15),
                                    (0.04, 0.12, 0.3), "trim"))
    for x, y in f.wheel_centres():
        if y < 0:
            parts.append(shapes.box("mudflap", (x, y - f.r - 0.12, f.wheel_z - 0.05),
                                    (f.wheel_width, 0.02, 0.3), "trim"))
    return parts + _kit(f, kit, roof_z - 0.2 * ("roof_rack" in kit), r0 + 0.3, r1 - 0.2,
                        -0.5 * f.l, wheel_parts)


def pickup(f, kit, wheel_parts):
    hull_top = f.floor + 0.58
    cab = (-0.12, 0.2)
    parts, roof_z, r0, r1 = _closed_car(f, kit, hull_top, cab, 0.5, (0.94, 0.88), 5)
    hull = parts[0]
    bed_from, bed_to = -0.5 * f.l + 0.08, cab[0] * f.l - 0.08
    tool = shapes.box("bed", (0, 0.5 * (bed_from + bed_to), hull_top),
                      (f.w * 0.86, bed_to - bed_from, 0.62), "trim")
    shapes.cut(hull, tool)
    parts.append(shapes.box("bed_floor", (0, 0.5 * (bed_from + bed_to), hull_top - 0.3),
                            (f.w * 0.86, bed_to - bed_from, 0.02), "trim"))
    if "roll_bar" in kit:
        parts += _roll_bar(f, bed_to - 0.1, hull_top, roof_z + 0.05, 0.4 * f.w)
    return parts + _kit(f, kit, roof_z, r0, r1, -0.5 * f.l, wheel_parts)


def truck(f, kit, wheel_parts):
    hull_top = f.floor + 0.5
    parts, roof_z, r0, r1 = _closed_car(f, kit, hull_top, (0.02, 0.28), 0.62, (0.96, 0.92), 9)
    box_to = 0.02 * f.l - 0.08
    parts.append(shapes.box("cargo", (0, 0.5 * (-0.5 * f.l + box_to), hull_top + 0.4),
                            (f.w * 0.96, box_to + 0.5 * f.l, 0.85), "tarp", 0.08, 2))
    for side in (-1, 1):
        parts.append(shapes.box("rail", (side * 0.49 * f.w, 0.5 * (-0.5 * f.l + box_to),
                                         hull_top + 0.02), (0.04, box_to + 0.5 * f.l, 0.06),
                                "chrome"))
    return parts + _kit(f, kit, roof_z, r0, r1, -0.5 * f.l, wheel_parts)


def buggy(f, kit, wheel_parts):
    """An open tub in a tube cage, the engine behind the seats."""
    front, rear = 0.5 * f.l, -0.5 * f.l
    tub_top = f.floor + 0.4
    tub = shapes.box("tub", (0, 0.02 * f.l, f.floor + 0.2), (f.w * 0.7, f.l * 0.8, 0.4), "paint",
                     0.1, 3, (0.9, 0.95))
    nose = shapes.box("nose", (0, front - 0.35, f.floor + 0.25), (f.w * 0.6, 0.7, 0.3), "paint",
                      0.08, 2, (0.8, 0.6))
    parts = [tub, nose]
    cage_w, seat_y, cage_top = 0.33 * f.w, -0.1 * f.l, tub_top + 0.75
    front_y = seat_y + 0.9
    for side in (-1, 1):
        x = side * cage_w
        parts += [shapes.tube("cage", (x, seat_y, tub_top - 0.05), (x * 0.9, seat_y, cage_top),
                              0.035, "chrome"),
                  shapes.tube("cage", (x, front_y, tub_top - 0.05),
                              (x * 0.85, front_y - 0.35, cage_top), 0.035, "chrome"),
                  shapes.tube("cage", (x * 0.9, seat_y, cage_top), (x * 0.85, front_y - 0.35,
                                                                   cage_top), 0.035, "chrome"),
                  shapes.tube("cage", (x * 0.9, seat_y, cage_top), (x * 0.8, rear + 0.35,
                                                                   tub_top - 0.05), 0.03,
                              "chrome"),
                  shapes.tube("nerf", (side * 0.45 * f.w, front_y - 0.2, f.floor + 0.12),
                              (side * 0.45 * f.w, seat_y - 0.5, f.floor + 0.12), 0.03, "trim")]
        parts.append(shapes.box("seat", (side * 0.14 * f.w, seat_y + 0.25, tub_top + 0.05),
                                (0.38, 0.4, 0.12), "trim", 0.04, 1))
        parts.append(shapes.box("seat_back", (side * 0.14 * f.w, seat_y + 0.05, tub_top + 0.3),
                                (0.38, 0.1, 0.5), "trim", 0.04, 1))
    for y in (seat_y, front_y - 0.35):
        parts.append(shapes.tube("cage", (-cage_w * 0.9, y, cage_top), (cage_w * 0.9, y, cage_top),
                                 0.035, "chrome"))
    parts.append(shapes.box("engine", (0, rear + 0.45, tub_top), (0.6, 0.55, 0.4), "grille",
                            0.05, 1))
    for side in (-1, 1):
        parts.append(shapes.tube("exhaust", (side * 0.15, rear + 0.3, tub_top + 0.1),
                                 (side * 0.2, rear + 0.02, tub_top + 0.25), 0.04, "chrome", 8))
        parts.append(shapes.cylinder("headlamp", (side * 0.2 * f.w, front - 0.05, f.floor + 0.3),
                                     0.07, 0.05, "headlight", axis="Y", segments=12))
        parts.append(shapes.box("taillamp", (side * 0.25 * f.w, rear + 0.2, tub_top - 0.15),
                                (0.1, 0.04, 0.1), "taillight"))
    parts.append(shapes.box("windscreen", (0, front_y - 0.3, cage_top - 0.25),
                            (2 * cage_w * 0.85, 0.03, 0.45), "glass"))
    parts.append(shapes.box("bumper_f", (0, front - 0.02, f.floor + 0.12),
                            (f.w * 0.5, 0.1, 0.1), "trim", 0.03))
    return parts + _kit(f, kit - {"spare"}, cage_top, seat_y, front_y - 0.35, rear,
                        wheel_parts) + (_spare_on_engine(f, wheel_parts, rear, tub_top)
                                        if "spare" in kit else [])


def _spare_on_engine(f, wheel_parts, rear, tub_top):
    return _spare(wheel_parts, rear + 0.1, tub_top + 0.2 + f.r * 0.3)


def body(f, number, wheel_parts):
    family, kit = STYLES[number]
    build = {"jeep": jeep, "jeep_short": lambda f, k, w: jeep(f, k, w, short=True),
             "pickup": pickup, "truck": truck, "buggy": buggy, "rally": rally}[family]
    return build(f, kit, wheel_parts)
