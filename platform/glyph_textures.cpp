#include "platform/glyph_textures.hpp"

#include "platform/image_textures.hpp"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

class HeadlessGlyphTextures final : public GlyphTextures {
public:
    ImTextureID create(int, int) override { return reinterpret_cast<ImTextureID>(++made_); }
    void update(ImTextureID, int, int, int, int, const std::uint8_t*) override {}
    void destroy(ImTextureID) override {}

private:
    std::uintptr_t made_ = 0;
};

// Single-channel coverage textures sampled as white with the coverage as alpha.
class GlGlyphTextures final : public GlyphTextures {
public:
    ImTextureID create(int width, int height) override {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        const std::vector<std::uint8_t> zeros(std::size_t(width) * std::size_t(height), 0);
        with_byte_rows(
            [&] { glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data()); });
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    }

    void update(ImTextureID texture, int x, int y, int width, int height, const std::uint8_t* coverage) override {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, name_of(texture));
        with_byte_rows(
            [&] { glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage); });
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }

    void destroy(ImTextureID texture) override {
        const GLuint name = name_of(texture);
        glDeleteTextures(1, &name);
    }

private:
    static GLuint name_of(ImTextureID texture) {
        return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture));
    }
    // Coverage rows are packed bytes; the unpack state is put back afterwards.
    template <typename Upload>
    static void with_byte_rows(Upload upload) {
        GLint row_length = 0;
        GLint alignment = 4;
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &row_length);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        upload();
        glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
};

}  // namespace

std::unique_ptr<GlyphTextures> make_glyph_textures(GuiContext& context) {
    if (drawn_by_opengl(context)) return std::make_unique<GlGlyphTextures>();
    return std::make_unique<HeadlessGlyphTextures>();
}

}  // namespace platform
