#pragma once

#include <QStringView>

// Where OpenGL is drawn by the processor (Mesa's llvmpipe and the like: a machine without a
// graphics card, a virtual machine, a remote desktop), Qt Quick's own software renderer draws the
// window in a fraction of the time and memory. It paints with cached glyphs and only what changed,
// where a software OpenGL runs every pixel of every frame through its compiled shaders.

// Whether `renderer`, OpenGL's GL_RENDERER text, names a rasteriser that runs on the processor.
bool isSoftwareRasterizer(QStringView renderer);

// Makes Qt Quick draw with its software renderer when it would draw with OpenGL and the machine's
// OpenGL is a software rasteriser. Call once the application object exists, before the first
// Qt Quick window. A renderer the user chose (QT_QUICK_BACKEND, QSG_RHI_BACKEND) stays.
void preferSoftwareRendererOverSoftwareOpenGl();

// Whether Qt Quick's windows draw with its software renderer, chosen above or by the user.
bool drawsWithSoftwareRenderer();
