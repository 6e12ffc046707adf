#pragma once

// Private to the renderer: the only place GL headers are included. The functions are linked
// directly (the GL dispatch library resolves them for the current context).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
