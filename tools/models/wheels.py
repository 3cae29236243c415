"""A wheel: a treaded tyre with bulging sidewalls round a spoked rim, its
axle along x and its outer face towards -x (a left wheel; right wheels are
the same turned half round)."""
import math

import shapes


def wheel(radius, width, spokes=5, segments=24, prefix="wheel"):
    rim_r = radius * 0.62
    half = width / 2
    tread = radius - 0.018
    profile = [(rim_r, half - 0.01), (radius * 0.86, half), (tread * 0.985, half - 0.035),
               (tread, half * 0.45), (tread, -half * 0.45), (tread * 0.985, -half + 0.035),
               (radius * 0.86, -half), (rim_r, -half + 0.01)]

    def blocks(i, j):
        # Staggered lugs: the middle rows on even segments, the shoulders on odd ones.
        if j in (3, 4):
            return 0.018 if i % 2 == 0 else 0.0
        if j in (2, 5):
            return 0.014 if i % 2 == 1 else 0.0
        return 0.0

    parts = [shapes.lathe(prefix + "_tyre", profile, "tyre", segments, blocks)]
    rim_profile = [(rim_r * 0.8, -half + 0.035), (rim_r, -half + 0.02), (rim_r, half - 0.02),
                   (rim_r * 0.8, half - 0.04)]
    parts.append(shapes.lathe(prefix + "_rim", rim_profile, "rim", segments))
    parts.append(shapes.disc(prefix + "_rim_back", 0.0, rim_r, "rim_dark", 16, facing=-1.0))
    face_x = -half + 0.05
    parts.append(shapes.cylinder(prefix + "_hub", (face_x, 0, 0), rim_r * 0.24, 0.05, "rim",
                                 axis="X", segments=8))
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        inner, outer = rim_r * 0.2, rim_r * 0.86
        parts.append(shapes.tube(prefix + "_spoke%d" % i,
                                 (face_x + 0.01, inner * math.cos(a), inner * math.sin(a)),
                                 (face_x - 0.005, outer * math.cos(a), outer * math.sin(a)),
                                 rim_r * 0.09, "rim", segments=4))
    return parts
