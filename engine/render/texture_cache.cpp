/*
 * Keeps one GL texture per material texture, uploaded by the first Get() and found by serial
 * number afterwards. Each entry holds only a weak reference, which lets Collect() notice that the
 * source is gone. A GL context must be current throughout, from constructor to destructor.
 */
#include "engine/render/texture_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render.h"
#include "engine/render/image_file.h"

namespace lk::render {

namespace {

GLuint UploadRgba(const ImageData& image, bool srgb, bool mipmaps, float anisotropy) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed: an RGB image 5 pixels wide has 15 bytes a row, where GL's default
    // alignment of 4 would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = image.channels == 1 ? GL_RED : image.channels == 3 ? GL_RGB : GL_RGBA;
    GLint internal = image.channels == 1 ? GL_R8 : srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (anisotropy > 1 && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return id;
}

}  // namespace

TextureCache::TextureCache() {
    ImageData white{1, 1, 4, {255, 255, 255, 255}};
    white_ = UploadRgba(white, false, false, 1);
}

TextureCache::~TextureCache() {
    Clear();
    glDeleteTextures(1, &white_);
}

void TextureCache::SetLimits(int maxSize, float anisotropy) {
    if (maxSize == maxSize_ && anisotropy == anisotropy_)
        return;
    maxSize_ = maxSize;
    anisotropy_ = anisotropy;
    // Ids handed out earlier are dead after this; callers must ask Get() again.
    Clear();
}

uint32_t TextureCache::Get(const Texture* texture) {
    if (!texture || texture->Width() <= 0)
        return white_;
    auto it = entries_.find(texture->Serial());
    if (it != entries_.end())
        return it->second.id;
    const ImageData* image = &texture->Image();
    ImageData shrunk;
    if (image->width > maxSize_ || image->height > maxSize_) {
        // Shrinks a copy, as the texture's own image is const here.
        shrunk = *image;
        ShrinkToFit(shrunk, maxSize_);
        image = &shrunk;
    }
    // A 1-channel image is coverage, never colour; sample it as (1, 1, 1, coverage).
    GLuint id = UploadRgba(*image, image->channels != 1, true, anisotropy_);
    if (image->channels == 1) {
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // Applies to the new texture because UploadRgba() leaves it bound.
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // The texture must be owned by a shared_ptr: otherwise the weak reference is empty, counts as
    // expired, and Collect() would delete a copy still in use.
    entries_[texture->Serial()] = {texture->weak_from_this(), id};
    // The GL copy is the one drawn from: a generated texture's own pixels (4 MB at 1024 pixels)
    // would only sit in memory beside it.
    texture->ReleaseImage();
    return id;
}

void TextureCache::Collect() {
    // Only one call in 30 scans the entries, so a dead copy can outlive its texture by up to 30
    // calls.
    if (++collectCounter_ % 30 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [serial, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    entries_.clear();
}

}  // namespace lk::render
