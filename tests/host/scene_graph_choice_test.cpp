// Which OpenGL renderers run on the processor, so that the window draws with Qt Quick's software
// renderer instead.
#include "scene_graph_choice.h"

#include <QString>
#include <gtest/gtest.h>

TEST(SceneGraphChoice, TellsProcessorRasterisersFromGraphicsCards)
{
    const struct
    {
        const char *renderer;
        bool onTheProcessor;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        // Graphics cards, one of them compiled by LLVM too.
        {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)",
         false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSoftwareRasterizer(QString::fromLatin1(c.renderer)), c.onTheProcessor)
            << c.renderer;
}
