/*
 * Turns RGBA pixels into texture ids, through OpenGL or as plain counters, depending on which
 * renderer the context names at the time of the call. Both forms refuse empty sizes and null
 * pixels in the same way, so callers meet the same null result without a GPU. The OpenGL form also
 * refuses what the driver cannot hold, and owns every texture it returned until it is destroyed.
 */
#include "platform/image_textures.hpp"

#include "platform/detail/gl_textures.hpp"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The name ImGui's OpenGL 3 renderer gives itself when it is set up.
constexpr const char* kOpenGlRenderer = "imgui_impl_opengl3";

// Ids for frames that no renderer draws.
class HeadlessImageTextures final : public ImageTextures {
public:
    ImTextureID create(std::string_view, int width, int height, const std::uint8_t* rgba) override {
        if (width <= 0 || height <= 0 || !rgba) return nullptr;
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(++made_));
    }

private:
    std::uintptr_t made_ = 0;
};

class GlImageTextures final : public ImageTextures {
public:
    // GLFW can look up extensions only with a current context; without one, or without the
    // extension, label_ stays null and textures go unnamed.
    GlImageTextures() {
        using Label = void (*)(GLenum, GLuint, GLsizei, const char*);
        if (glfwGetCurrentContext() && glfwExtensionSupported("GL_KHR_debug") == GLFW_TRUE)
            label_ = reinterpret_cast<Label>(glfwGetProcAddress("glObjectLabel"));
    }
    // Needs the GL context that made the textures to be current still.
    ~GlImageTextures() override {
        if (!names_.empty()) glDeleteTextures(static_cast<GLsizei>(names_.size()), names_.data());
    }
    // A copy would delete the same GL names a second time.
    GlImageTextures(const GlImageTextures&) = delete;
    GlImageTextures& operator=(const GlImageTextures&) = delete;

    ImTextureID create(std::string_view name, int width, int height, const std::uint8_t* rgba) override {
        if (width <= 0 || height <= 0 || !rgba) return nullptr;
        GLint max_size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        // With a limit of 16384, a picture 20000 wide stops here, before any GL object exists.
        if (width > max_size || height > max_size) return nullptr;
        // Errors of earlier calls are not this upload's.
        for (int i = 0; i < 16; ++i)
            if (glGetError() == GL_NO_ERROR) break;
        const GLint bound = detail::bound_texture();
        GLuint texture = detail::bind_new_linear_texture();
        detail::with_packed_rows(
            4, [&] { glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba); });
        // Read before labelling, so a failed label does not count as a failed upload.
        const bool uploaded = glGetError() == GL_NO_ERROR;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        // The name is not in names_ yet, so it has to be deleted here or it would leak.
        if (!uploaded) {
            glDeleteTextures(1, &texture);
            return nullptr;
        }
        // The length is passed because a string_view need not end in a null character.
        if (label_) label_(GL_TEXTURE, texture, static_cast<GLsizei>(name.size()), name.data());
        names_.push_back(texture);
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    }

private:
    void (*label_)(GLenum, GLuint, GLsizei, const char*) = nullptr;
    std::vector<GLuint> names_;
};

}  // namespace

bool drawn_by_opengl(GuiContext& context) {
    const char* renderer = context.io().BackendRendererName;
    // The name may be unset, and strcmp must not be given null.
    return renderer && std::strcmp(renderer, kOpenGlRenderer) == 0;
}

std::unique_ptr<ImageTextures> make_image_textures(GuiContext& context) {
    if (drawn_by_opengl(context)) return std::make_unique<GlImageTextures>();
    return std::make_unique<HeadlessImageTextures>();
}

}  // namespace platform
