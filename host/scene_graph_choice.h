#pragma once

#include <QStringView>

// Where OpenGL is drawn by the processor (Mesa's llvmpipe and the like: a machine without a
// graphics card, a virtual machine, a remote desktop), Qt Quick's own software renderer draws the
// window in a fraction of the time and memory. It paints with cached glyphs and only what changed,
// where a software OpenGL runs every pixel of every frame through its compiled shaders.

// Whether `renderer`, OpenGL's GL_RENDERER text, names a rasteriser that runs on the processor.
bool isSoftwareRasterizer(QStringView renderer);

// Starts reading the machine's OpenGL renderer in a short-lived child process, so that the
// OpenGL driver (Mesa's llvmpipe alone keeps about 55 MiB resident) is never loaded into a
// program that may not draw with it. On Linux, a machine without a graphics device (no DRM,
// NVIDIA or WSL device) can only draw OpenGL on the processor, and nothing is started. Call
// before the application object exists, while the program runs one thread; the child makes its
// own connection to the display. Does nothing where the user chose the renderer, and on
// platforms other than Linux, where the check runs in-process.
void startOpenGlRendererProbe(int &argc, char **argv);

// Makes Qt Quick draw with its software renderer when it would draw with OpenGL and the machine's
// OpenGL is a software rasteriser. Call once the application object exists, before the first
// Qt Quick window. A renderer the user chose (QT_QUICK_BACKEND, QSG_RHI_BACKEND) stays.
void preferSoftwareRendererOverSoftwareOpenGl();

// Whether Qt Quick's windows draw with its software renderer, chosen above or by the user.
bool drawsWithSoftwareRenderer();
