// korv_lineup: a developer's picture of the game's characters side by side, posed by one clip at
// one time, to look at the bodies and the clips' poses. Not part of the game.
//
//   korv_lineup OUT.png [CLIP] [TIME] [front|side|back|3q] [--size WxH]
//
// Renders on SDL's offscreen video driver unless SDL_VIDEODRIVER says otherwise.

#include "platform/device/Resources.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/scene/Scene.h"
#include "platform/window/Window.h"
#include "scene/CharacterLineup.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Ends with 0 only once the PNG is written. A missing window or renderer, or a picture that can't
// be read back or saved, gives 1; CLI11_PARSE returns by itself on bad arguments or a help
// request.
int main(int argc, char** argv) {
    CLI::App app{"Writes a PNG of the characters side by side, posed by a clip at a time"};
    std::string out;
    std::string clip = "Player01_Idle_01";
    float time = 0.0f;
    std::string view = "3q";
    int width = 1200;
    int height = 480;
    std::string dataDir;
    app.add_option("out", out, "the PNG to write")->required();
    app.add_option("clip", clip, "the clip of Animation/Clips that poses them");
    app.add_option("time", time, "seconds into the clip");
    app.add_option("view", view, "front, side, back or 3q (three quarters from the front)");
    app.add_option("--width", width, "picture width in pixels");
    app.add_option("--height", height, "picture height in pixels");
    app.add_option("--data-dir", dataDir, "where the game's data is read from (default: the source tree's assets)");
    CLI11_PARSE(app, argc, argv);
    if (!dataDir.empty()) KorvEngine::Resources::SetDataDir(dataDir);

    // The last argument 0 keeps a SDL_VIDEODRIVER that is already set. This has to come before the
    // window opens, since SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KorvEngine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    std::string why;
    std::unique_ptr<KorvEngine::Window> window = KorvEngine::Window::Open(options, why);
    if (!window) {
        std::fprintf(stderr, "korv_lineup: no window: %s\n", why.c_str());
        return 1;
    }
    // Created after the window because GL calls need a current context.
    std::unique_ptr<KorvEngine::GlRenderer> renderer = KorvEngine::GlRenderer::Create(why);
    if (!renderer) {
        std::fprintf(stderr, "korv_lineup: no GL renderer: %s\n", why.c_str());
        return 1;
    }
    // A failure below is kept here instead of returned, so the scene and then the renderer are
    // still torn down in order.
    int code = 0;
    {
        // The inner block ends the scene's life while the renderer and window still exist.
        KorvEngine::Scene scene;
        KorvProject::CharacterLineup::Build(scene, clip, time, KorvProject::CharacterLineup::ViewNamed(view));
        // A step of zero seconds: the scene gets one update before it is drawn, with no time added
        // to the requested pose.
        scene.Tick(0.0f);
        renderer->DrawFrame(scene, width, height);
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // WritePng runs only when the read succeeded, and takes the size ReadPixels reported, not
        // the requested one.
        if (!renderer->ReadPixels(pixels, w, h) || !KorvEngine::WritePng(out, pixels, w, h)) {
            std::fprintf(stderr, "korv_lineup: could not write %s\n", out.c_str());
            code = 1;
        }
    }
    renderer.reset();
    return code;
}
