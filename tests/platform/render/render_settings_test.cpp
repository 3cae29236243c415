/*
 * Checks two rules of the render settings: they belong to the open scene, so what one scene's
 * setup changes does not carry over to the next, and automatic quality is settled from the GL
 * renderer's name. The first is followed through a real scene change in a runtime, the second
 * through a table of names. Neither needs a window.
 */
#include "platform/render/render_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderSettings, EachSceneStartsFromTheDefaults) {
  plat::Runtime runtime;
  runtime.registerScene(0, "foggy", [](plat::Runtime& r) {
    plat::RenderSettings& s = plat::RenderSettings::of(r);
    s.fogStartM = 5.0f;
    s.fogColor = {1.0f, 0.0f, 1.0f, 1.0f};
  });
  runtime.registerScene(1, "plain", [](plat::Runtime&) {});
  runtime.openScene(0);
  EXPECT_EQ(plat::RenderSettings::of(runtime).fogStartM, 5.0f);

  // The new scene is looked at after a frame has run, which gives the requested load its chance to
  // happen.
  runtime.loadScene(1);
  runtime.frame(0.02);
  const plat::RenderSettings defaults;
  EXPECT_EQ(runtime.activeScene(), 1);
  EXPECT_EQ(plat::RenderSettings::of(runtime).fogStartM, defaults.fogStartM);
  EXPECT_EQ(plat::RenderSettings::of(runtime).fogColor, defaults.fogColor);
}

TEST(RenderSettings, AutomaticQualityIsLowOnlyOnASoftwareRenderer) {
  using plat::RenderQuality;
  struct Case {
    RenderQuality asked;
    const char* renderer;
    RenderQuality drawn;
  };
  for (const Case& c : {
           // An explicit choice wins over the name, as the last two rows show, and an empty name
           // counts as hardware.
           Case{RenderQuality::automatic, "llvmpipe (LLVM 15.0.6, 128 bits)", RenderQuality::low},
           Case{RenderQuality::automatic, "softpipe", RenderQuality::low},
           Case{RenderQuality::automatic, "Google SwiftShader", RenderQuality::low},
           Case{RenderQuality::automatic, "AMD Radeon RX 6600 (radeonsi, navi23)",
                RenderQuality::high},
           Case{RenderQuality::automatic, "Mali-G78", RenderQuality::high},
           Case{RenderQuality::automatic, "", RenderQuality::high},
           Case{RenderQuality::high, "llvmpipe (LLVM 15.0.6, 128 bits)", RenderQuality::high},
           Case{RenderQuality::low, "Mali-G78", RenderQuality::low},
       })
    EXPECT_EQ(plat::resolvedQuality(c.asked, c.renderer), c.drawn) << c.renderer;
}

}  // namespace
