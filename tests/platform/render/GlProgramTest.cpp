#include "OffscreenGl.h"

#include "platform/render/GlProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kVertex = R"(#version 330 core
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 outColor;
uniform vec4 uTint;
void main() { outColor = uTint; }
)";
constexpr const char* kBroken = R"(#version 330 core
void main() { this is not GLSL }
)";

// A shader that does not compile is refused with the compiler's own message, named after the
// program and its stage; a good one links and finds its uniforms.
TEST(GlProgramTest, ABrokenShaderIsRefusedWithTheCompilersMessage) {
    KorvTest::OffscreenGl gl{64, 64};
    if (!gl.ready()) GTEST_SKIP() << "no GL 3.3 core context: " << gl.why;

    struct Case {
        const char* vertex;
        const char* fragment;
    };
    for (const Case& broken : std::vector<Case>{{kBroken, kFragment}, {kVertex, kBroken}}) {
        KorvEngine::GlProgram program;
        std::string error;
        EXPECT_FALSE(program.Build("Test", broken.vertex, broken.fragment, error));
        EXPECT_EQ(error.rfind("Test shader: ", 0), 0u) << error;
        EXPECT_GT(error.size(), std::string("Test shader: ").size()) << error;
    }

    KorvEngine::GlProgram program;
    std::string error;
    ASSERT_TRUE(program.Build("Test", kVertex, kFragment, error)) << error;
    EXPECT_GE(program.Uniform("uTint"), 0);
    EXPECT_EQ(program.Uniform("uMissing"), -1);
}

}  // namespace
