// What mud patches and water crossings do to the vehicle entering or leaving them.
#pragma once

namespace plat {
class GameObject;
}

namespace offroad {

inline constexpr float kPatchDrag = 1.5f;
inline constexpr float kOpenGroundDrag = 0.01f;
inline constexpr int kPatchEffectCount = 4;

// The first four mud sprays play (or stop) and the drag is set for inside or out.
void setMudOn(plat::GameObject& vehicle, bool inside);
// The first four water splash objects show (or hide) and the drag is set.
void setWaterOn(plat::GameObject& vehicle, bool inside);

}  // namespace offroad
