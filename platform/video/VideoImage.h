// Shows a VideoTexture in its rectangle (the picture stretched to it), and tells the texture the
// pixel size it is drawn at so the player decodes frames at that size.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

template <typename T>
class TypeBuilder;
class VideoTexture;

class VideoImage : public Graphic {
  public:
    std::string texture;  // the VideoTexture's name

    static void Describe(TypeBuilder<VideoImage>& t);
    void DrawUI(DrawContext& ctx, float groupAlpha) override;
    bool HasFrame() const;

  private:
    std::shared_ptr<VideoTexture> texture_;
    uint64_t lastSerial_ = 0;
};
