#include "platform/core/WicImage.h"

#include <objbase.h>
#include <wincodec.h>

#include <climits>

#include "platform/core/Errors.h"

namespace platform {

namespace {

// Releases a COM interface at the end of its scope.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T** Out() { return &pointer_; }
    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }

private:
    T* pointer_ = nullptr;
};

[[noreturn]] void NotAnImage() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

void Check(HRESULT result) {
    if (FAILED(result)) {
        NotAnImage();
    }
}

// COM for this thread, for as long as the decoding takes.
class ComScope {
public:
    ComScope() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (started_) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool started_;
};

}  // namespace

TBitmap DecodeImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > UINT_MAX) {
        NotAnImage();
    }
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out())));
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()));
    // The stream only reads the bytes, although its signature asks for writable ones.
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size())));
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                           decoder.Out()));
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.Out()));
    ComPtr<IWICBitmapSource> pixels;
    // 32-bit BGR is our own pixel layout; the fourth byte is set to opaque below.
    Check(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.Get(), pixels.Out()));
    UINT width = 0;
    UINT height = 0;
    Check(pixels->GetSize(&width, &height));
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        NotAnImage();
    }
    TBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    const UINT stride = width * sizeof(TColor);
    Check(pixels->CopyPixels(nullptr, stride, stride * height,
                             reinterpret_cast<BYTE*>(bitmap.ScanLine(0))));
    for (int y = 0; y < bitmap.Height(); ++y) {
        TColor* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[x] |= kBlack;
        }
    }
    return bitmap;
}

}  // namespace platform
