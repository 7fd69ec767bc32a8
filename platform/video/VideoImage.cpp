/*
 * Draws the current frame of a shared VideoTexture as a quad and reports the quad's pixel size
 * back to that texture. The texture is looked up by name on the first draw and then kept, so a
 * later change of the name has no effect and HasFrame is false until that draw.
 */
#include "platform/video/VideoImage.h"

#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoTexture.h"

void VideoImage::Describe(TypeBuilder<VideoImage>& t) {
    DescribeBase(t);
    t.Field("texture", &VideoImage::texture);
}
SLOTFIT_COMPONENT(VideoImage);

bool VideoImage::HasFrame() const {
    return texture_ && texture_->Current().surface;
}

void VideoImage::DrawUI(DrawContext& ctx, float groupAlpha) {
    if (!texture_) texture_ = VideoTexture::Named(texture);
    const glm::vec4 c = DrawColor(groupAlpha);
    RectTransform* rt = rectTransform();
    if (c.a <= 0.0f || !rt) return;
    const UIRect r = rt->Rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const glm::mat4 m = transform().LocalToWorldMatrix();
    auto toPixel = [&](const glm::vec2& local) {
        return ctx.CanvasToPixel(glm::vec2(m * glm::vec4(local, 0.0f, 1.0f)));
    };
    // Corner 0 is shared by both measured edges: 0 to 1 gives the width, 0 to 3 the height. The
    // edge with the larger local y gets v = 0.
    const glm::vec2 local[4] = {
        {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    QuadCorner q[4];
    for (int i = 0; i < 4; ++i) q[i] = {toPixel(local[i]), uv[i]};
    // Reported before the surface check, so the player learns the size while there is still no
    // frame. Edge lengths ignore rotation; 320.4 by 180.6 pixels becomes 320 by 181.
    texture_->SetDrawnSize({int(std::lround(glm::length(q[1].pixel - q[0].pixel))),
                            int(std::lround(glm::length(q[3].pixel - q[0].pixel)))});
    const Raster& raster = texture_->Current();
    if (!raster.surface) return;
    // Each frame is a new raster: the renderer need not keep the one before.
    if (lastSerial_ && lastSerial_ != raster.serial) ctx.ForgetRaster(lastSerial_);
    lastSerial_ = raster.serial;
    ctx.DrawQuad(raster, q, c);
}
