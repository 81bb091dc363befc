/*
 * Supplies GlyphTextures in two forms and picks one for a context when asked. The OpenGL form
 * keeps one byte per texel, starts every texture at zero and has boxes of coverage written into it
 * later; both steps put back the texture binding they found. The other form only hands out ids and
 * drops what is written. An ImTextureID is the GL name itself, widened to a pointer, so no table
 * links the two.
 */
#include "platform/glyph_textures.hpp"

#include "platform/detail/gl_textures.hpp"
#include "platform/image_textures.hpp"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

class HeadlessGlyphTextures final : public GlyphTextures {
public:
    // Counts up before returning, so the first id is 1 and does not equal the null texture.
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
        const GLint bound = detail::bound_texture();
        const GLuint texture = detail::bind_new_linear_texture();
        // Red, green and blue read as 1 and alpha reads the stored byte: coverage 51 samples as
        // (1, 1, 1, 0.2).
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        // Given no data, glTexImage2D leaves the texels undefined, and parts no glyph has covered
        // could show as noise.
        const std::vector<std::uint8_t> zeros(std::size_t(width) * std::size_t(height), 0);
        detail::with_packed_rows(1, [&] {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
        });
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    }

    void update(ImTextureID texture, int x, int y, int width, int height, const std::uint8_t* coverage) override {
        const GLint bound = detail::bound_texture();
        glBindTexture(GL_TEXTURE_2D, name_of(texture));
        // Under GL's default row alignment of 4, a glyph 5 wide would be read as 8 bytes per row
        // and come out skewed.
        detail::with_packed_rows(
            1, [&] { glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage); });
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
};

}  // namespace

std::unique_ptr<GlyphTextures> make_glyph_textures(GuiContext& context) {
    if (drawn_by_opengl(context)) return std::make_unique<GlGlyphTextures>();
    return std::make_unique<HeadlessGlyphTextures>();
}

}  // namespace platform
