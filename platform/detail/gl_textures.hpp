#pragma once
// What the OpenGL texture makers share: a new texture set up for sampling, and uploads
// that leave the caller's unpack state as it was.

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>

namespace platform::detail {

inline GLint bound_texture() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
}

// Makes a texture and binds it, sampled with linear filtering and clamped edges, without
// mipmaps.
inline GLuint bind_new_linear_texture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Runs `upload` with packed rows aligned to `alignment` bytes, then puts the unpack state
// back.
template <typename Upload>
void with_packed_rows(GLint alignment, Upload upload) {
    GLint row_length = 0;
    GLint saved_alignment = 4;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &row_length);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved_alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    upload();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glPixelStorei(GL_UNPACK_ALIGNMENT, saved_alignment);
}

}  // namespace platform::detail
