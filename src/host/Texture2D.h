// A texture as the host knows it headless: its name, the file it came from and its pixel size, read
// from the PNG or JPEG header. Backends that draw attach their own pixel data through the backend slot.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/Geometry.h"

namespace host {

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads the pixel size from the file's header. False (and not loaded) when the file is missing or
    // is neither a PNG nor a JPEG.
    bool initWithFile(const std::string& name, const std::string& fullPath);
    // A texture made in memory (render textures): no file, the given pixel size.
    void initWithSize(const std::string& name, int pixelsWide, int pixelsHigh);

    // The name it was asked for; the full path of its file ("" for a texture made in memory).
    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool isLoaded() const { return loaded_; }

    // Opaque data of the drawing backend (its GPU texture), released with the texture.
    void setBackendData(std::shared_ptr<void> data) { backendData_ = std::move(data); }
    const std::shared_ptr<void>& getBackendData() const { return backendData_; }

private:
    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool loaded_ = false;
    std::shared_ptr<void> backendData_;
};
using TexturePtr = std::shared_ptr<Texture2D>;

// Pixel size from the first bytes of a PNG (IHDR) or a baseline/progressive JPEG (SOFn marker).
// False when the bytes are not a recognisable header.
bool readImageSize(std::string_view bytes, int& width, int& height);

}  // namespace host
