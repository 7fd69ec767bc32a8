/*
 * Draws one frame with a renderer made for this call and saves it, failing early if that renderer
 * did not start.
 */
#include "platform/frontend/Screenshot.h"

#include "platform/render/Renderer2D.h"

bool Screenshot::Save(const std::string& file, int width, int height) {
    Renderer2D renderer(width, height);
    if (!renderer.Ok()) return false;
    renderer.DrawFrame();
    return renderer.SavePng(file);
}
