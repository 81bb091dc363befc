/*
 * Copies the window's back buffer into an offscreen renderbuffer and blits it back on demand.
 * keep() runs after drawing and before the buffer swap; show_again() draws the stored copy and
 * swaps by itself. Both work between a SavedBindings' construction and destruction, so the
 * renderer finds its GL state as it left it. The framebuffer functions are looked up once through
 * GLFW, and if one is absent nothing is ever kept and show_again() does nothing.
 */
#include "platform/last_picture.hpp"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GL/glext.h>
#include <GLFW/glfw3.h>

namespace platform {

namespace {

// The framebuffer calls of OpenGL 3, which <GL/gl.h> does not declare.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC gen_framebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers;
    PFNGLBINDFRAMEBUFFERPROC bind_framebuffer;
    PFNGLGENRENDERBUFFERSPROC gen_renderbuffers;
    PFNGLDELETERENDERBUFFERSPROC delete_renderbuffers;
    PFNGLBINDRENDERBUFFERPROC bind_renderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC renderbuffer_storage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebuffer_renderbuffer;
    PFNGLBLITFRAMEBUFFERPROC blit_framebuffer;

    // One missing function is enough to rule out the copy, so later code calls the pointers
    // without checking each.
    bool complete() const {
        return gen_framebuffers && delete_framebuffers && bind_framebuffer && gen_renderbuffers &&
               delete_renderbuffers && bind_renderbuffer && renderbuffer_storage && framebuffer_renderbuffer &&
               blit_framebuffer;
    }
};

template <typename Call>
Call load(const char* name) {
    return reinterpret_cast<Call>(glfwGetProcAddress(name));
}

// Loaded on the first call and kept for the rest of the process. GLFW needs a current context for
// the lookup, so that first call must have one.
const FramebufferCalls& calls() {
    static const FramebufferCalls loaded{
        load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers"),
        load<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers"),
        load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer"),
        load<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers"),
        load<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers"),
        load<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer"),
        load<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage"),
        load<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer"),
        load<PFNGLBLITFRAMEBUFFERPROC>("glBlitFramebuffer"),
    };
    return loaded;
}

// The bindings a copy changes, put back when it is done.
class SavedBindings {
public:
    SavedBindings() {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_BUFFER, &read_buffer_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
        // The scissor test also clips blits, so one left on would cut the copy down to its
        // rectangle.
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
    }
    ~SavedBindings() {
        const FramebufferCalls& gl = calls();
        gl.bind_framebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        gl.bind_framebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        // The read buffer belongs to the bound read framebuffer, so it can be restored only after
        // that framebuffer is bound again.
        glReadBuffer(static_cast<GLenum>(read_buffer_));
        gl.bind_renderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
        if (scissor_) glEnable(GL_SCISSOR_TEST);
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

private:
    GLint read_ = 0, draw_ = 0, read_buffer_ = 0, renderbuffer_ = 0;
    GLboolean scissor_ = GL_FALSE;
};

}  // namespace

// A nonzero name means keep() found all the functions, so the pointers used here are set. The
// context must still be current.
LastPicture::~LastPicture() {
    if (framebuffer_) calls().delete_framebuffers(1, &framebuffer_);
    if (colour_) calls().delete_renderbuffers(1, &colour_);
}

void LastPicture::keep() {
    const FramebufferCalls& gl = calls();
    // Cleared first, so that an early return, as for a minimised window of size 0 × 0, leaves no
    // older picture to be shown.
    kept_ = false;
    if (!gl.complete()) return;
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return;
    const SavedBindings saved;
    if (!framebuffer_) gl.gen_framebuffers(1, &framebuffer_);
    if (!colour_) gl.gen_renderbuffers(1, &colour_);
    // Storage is made anew only when the size changes. width_ and height_ start at 0, so the first
    // copy always comes through here.
    if (width != width_ || height != height_) {
        gl.bind_renderbuffer(GL_RENDERBUFFER, colour_);
        gl.renderbuffer_storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl.bind_framebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        gl.framebuffer_renderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        width_ = width;
        height_ = height;
    }
    gl.bind_framebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.bind_framebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glReadBuffer(GL_BACK);
    // Source and target have the same size, so pixels are copied one to one and no filtering is
    // needed.
    gl.blit_framebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    kept_ = true;
}

void LastPicture::show_again() {
    if (!kept_) return;
    const FramebufferCalls& gl = calls();
    {
        // The inner scope ends before the swap, so the bindings are already restored when the
        // buffers change places.
        const SavedBindings saved;
        gl.bind_framebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl.bind_framebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Uses the size at the time of the copy, which may differ from the window's size now. The
        // copy itself is unchanged and can be shown repeatedly.
        gl.blit_framebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glfwSwapBuffers(window_);
}

}  // namespace platform
