/*
 * Decodes, scales and PNG-encodes images through the Windows Imaging Component. Each public
 * function holds a COM scope and a fresh factory for its whole run. DecodeImage reads frame 0
 * through TFirstFrame and chooses one of three paths: a full decode, a decoder-side reduction
 * followed by the Fant scaler, or the scaler alone. ToBitmap then converts the result to 32-bit
 * BGRA, and Oriented applies the Exif orientation. ScaleImage sends an existing bitmap through
 * FromBitmap and the scaler. EncodePng packs 24-bit rows into an in-memory stream and copies the
 * result out. Decode failures throw EInvalidGraphic, except out of memory; every encode failure
 * reads "PNG encoding failed".
 */
#include "platform/core/WicImage.h"

#include <objbase.h>
#include <propidl.h>
#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Errors.h"

namespace {

// Decoders that can scale while decoding offer this interface; MinGW's headers leave it out,
// so it is declared here as Windows documents it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IWICBitmapSourceTransform : public IUnknown {
    // COM calls these by vtable slot, so the declaration order must stay exactly as it is. A
    // reordered method would be called in place of another.
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rectangle, UINT width, UINT height,
                                                 WICPixelFormatGUID* format,
                                                 WICBitmapTransformOptions transform, UINT stride,
                                                 UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform,
                                                           BOOL* supported) = 0;
};
#pragma GCC diagnostic pop

// The identifier passed to QueryInterface when a frame is asked for the interface above.
constexpr IID kSourceTransformId = {
    0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

}  // namespace

namespace platform {

namespace {

using Microsoft::WRL::ComPtr;

// COM for as long as an image is worked on. A thread that already runs COM in the other
// model keeps it; the factory works in either.
class TComScope {
public:
    // The result is kept so that only a successful CoInitializeEx, S_FALSE included, is balanced
    // by CoUninitialize. RPC_E_CHANGED_MODE fails and leaves the thread's existing model
    // untouched.
    TComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~TComScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    TComScope(const TComScope&) = delete;
    TComScope& operator=(const TComScope&) = delete;

private:
    HRESULT result_;
};

[[noreturn]] void Invalid() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

// E_OUTOFMEMORY becomes a plain Exception. Every other failed HRESULT reads as an invalid image.
void Decoded(HRESULT result) {
    if (result == E_OUTOFMEMORY) {
        throw Exception("Out of memory");
    }
    if (FAILED(result)) {
        Invalid();
    }
}

void Encoded(HRESULT result) {
    if (FAILED(result)) {
        throw Exception("PNG encoding failed");
    }
}

ComPtr<IWICImagingFactory> Factory() {
    ComPtr<IWICImagingFactory> factory;
    const HRESULT result =
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.GetAddressOf()));
    if (FAILED(result)) {
        throw Exception("The Windows Imaging Component is not available");
    }
    return factory;
}

// Computed in 64 bits so the product cannot wrap: for example, 100 x 50 gives 20000 bytes.
std::uint64_t BytesFor(UINT width, UINT height) {
    return std::uint64_t{width} * std::uint64_t{height} * 4;
}

// The whole source as 32-bit pixels with straight alpha, which is the bitmap's own layout,
// or made opaque.
TBitmap ToBitmap(IWICImagingFactory& factory, IWICBitmapSource& source, bool keepAlpha) {
    UINT width = 0;
    UINT height = 0;
    Decoded(source.GetSize(&width, &height));
    const auto maxSide = static_cast<UINT>(kMaxBitmapSide);
    // The sides are checked before the bitmap is allocated. A zero side or one beyond
    // kMaxBitmapSide counts as an invalid image.
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
        Invalid();
    }
    ComPtr<IWICFormatConverter> converter;
    Decoded(factory.CreateFormatConverter(&converter));
    Decoded(converter->Initialize(&source, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                  nullptr, 0.0, WICBitmapPaletteTypeCustom));
    TBitmap bitmap = TBitmap::ForOverwrite(static_cast<int>(width), static_cast<int>(height));
    // The copy writes every row starting at ScanLine(0), width * 4 bytes apart, for the whole
    // width * height * 4 bytes.
    Decoded(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(BytesFor(width, height)),
                                  reinterpret_cast<BYTE*>(bitmap.ScanLine(0))));
    if (!keepAlpha) {
        for (int y = 0; y < bitmap.Height(); ++y) {
            TColor* row = bitmap.ScanLine(y);
            for (int x = 0; x < bitmap.Width(); ++x) {
                row[x] |= kBlack;
            }
        }
    }
    return bitmap;
}

// A bitmap held by the factory, as the source of a scaler or an encoder.
ComPtr<IWICBitmap> FromBitmap(IWICImagingFactory& factory, const TBitmap& image) {
    const auto width = static_cast<UINT>(image.Width());
    const auto height = static_cast<UINT>(image.Height());
    ComPtr<IWICBitmap> bitmap;
    // The factory copies the pixels; it never writes to them.
    Decoded(factory.CreateBitmapFromMemory(
        width, height, GUID_WICPixelFormat32bppBGRA, width * 4,
        static_cast<UINT>(BytesFor(width, height)),
        const_cast<BYTE*>(reinterpret_cast<const BYTE*>(image.Bits())), &bitmap));
    return bitmap;
}

// The size whose shorter side is `side`, the image's proportions kept.
void Reduced(UINT width, UINT height, UINT side, UINT& toWidth, UINT& toHeight) {
    // For example, 4000 x 3000 with side 600 gives 800 x 600. A square image takes the first
    // branch. The division truncates, so 1001 x 1000 with side 500 gives 500 x 500.
    if (width >= height) {
        toHeight = side;
        toWidth = static_cast<UINT>(std::uint64_t{side} * width / height);
    } else {
        toWidth = side;
        toHeight = static_cast<UINT>(std::uint64_t{side} * height / width);
    }
}

// A decoder that scales while decoding (JPEG's reduced inverse transforms) gives the image
// near the reduced size without ever holding it whole. Null where the decoder cannot.
ComPtr<IWICBitmapSource> DecodedReduced(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                                        UINT toWidth, UINT toHeight, std::uint64_t maxBytes) {
    ComPtr<IWICBitmapSourceTransform> transform;
    // A decoder without the interface gives null, and the caller then falls back to the full
    // frame.
    if (FAILED(frame.QueryInterface(kSourceTransformId,
                                    reinterpret_cast<void**>(transform.GetAddressOf())))) {
        return nullptr;
    }
    UINT width = toWidth;
    UINT height = toHeight;
    // The closest size is used only when it is at least the wanted size on both sides and fits
    // maxBytes, so the scaler after it only shrinks. For a wanted 800 x 600, 1000 x 750 passes and
    // 500 x 375 does not.
    if (FAILED(transform->GetClosestSize(&width, &height)) || width < toWidth ||
        height < toHeight || BytesFor(width, height) > maxBytes) {
        return nullptr;
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo> formatInfo;
    UINT bits = 0;
    // The decoder's nearest format may differ from BGRA. Its bit depth sizes the buffer, and a
    // depth of 0 or over 64 gives up on decoder reduction.
    if (FAILED(transform->GetClosestPixelFormat(&format)) ||
        FAILED(factory.CreateComponentInfo(format, &info)) ||
        FAILED(info->QueryInterface(IID_IWICPixelFormatInfo,
                                    reinterpret_cast<void**>(formatInfo.GetAddressOf()))) ||
        FAILED(formatInfo->GetBitsPerPixel(&bits)) || bits == 0 || bits > 64) {
        return nullptr;
    }
    // Each row is rounded up to whole 32-bit words. For example, 1000 pixels at 24 bits is 24000
    // bits, or 750 words, or 3000 bytes; at 1 bit it becomes 32 words, or 128 bytes.
    const auto stride = static_cast<UINT>((std::uint64_t{width} * bits + 31) / 32 * 4);
    std::vector<BYTE> pixels(std::size_t{stride} * height);
    Decoded(transform->CopyPixels(nullptr, width, height, &format, WICBitmapTransformRotate0,
                                  stride, static_cast<UINT>(pixels.size()), pixels.data()));
    ComPtr<IWICBitmap> bitmap;
    Decoded(factory.CreateBitmapFromMemory(
        width, height, format, stride, static_cast<UINT>(pixels.size()), pixels.data(), &bitmap));
    return bitmap;
}

// The Exif orientation, 1 to 8; 1, upright, where the image has none.
int Orientation(IWICBitmapFrameDecode& frame) {
    ComPtr<IWICMetadataQueryReader> reader;
    if (FAILED(frame.GetMetadataQueryReader(&reader))) {
        return 1;
    }
    // Where JPEG keeps it, and where TIFF does.
    for (const wchar_t* query : {L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}"}) {
        // Only the first query that succeeds is used. A value that is not VT_UI2, or lies outside
        // 1 to 8, counts as upright.
        PROPVARIANT value;
        PropVariantInit(&value);
        if (SUCCEEDED(reader->GetMetadataByName(query, &value))) {
            const int orientation = value.vt == VT_UI2 ? value.uiVal : 1;
            PropVariantClear(&value);
            return orientation >= 1 && orientation <= 8 ? orientation : 1;
        }
    }
    return 1;
}

// Where the pixel stored at (x, y) of a width x height image shows when upright.
TPoint Upright(int orientation, int x, int y, int width, int height) {
    // Cases 5 to 8 swap the axes, so their results index the turned size. With orientation 6,
    // pixel (0, 0) of a stored 4 x 3 image lands at (2, 0) of the upright 3 x 4 one.
    switch (orientation) {
        case 2:
            return {width - 1 - x, y};
        case 3:
            return {width - 1 - x, height - 1 - y};
        case 4:
            return {x, height - 1 - y};
        case 5:
            return {y, x};
        case 6:
            return {height - 1 - y, x};
        case 7:
            return {height - 1 - y, width - 1 - x};
        case 8:
            return {y, width - 1 - x};
        default:
            return {x, y};
    }
}

TBitmap Oriented(TBitmap image, int orientation) {
    if (orientation == 1) {
        return image;
    }
    // Orientations 5 to 8 exchange width and height.
    const bool turned = orientation >= 5;
    TBitmap upright = TBitmap::ForOverwrite(turned ? image.Height() : image.Width(),
                                            turned ? image.Width() : image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const TPoint to = Upright(orientation, x, y, image.Width(), image.Height());
            upright.SetPixel(to.X, to.Y, image.Pixel(x, y));
        }
    }
    return upright;
}

// The first frame of an image and the size its header gives, nothing decoded yet.
struct TFirstFrame {
    // InitializeFromMemory takes a DWORD size, so more than 4 GiB is refused up front. The stream
    // reads the caller's bytes in place, so those bytes must outlive this object.
    TFirstFrame(IWICImagingFactory& factory, std::span<const std::uint8_t> bytes) {
        if (bytes.empty() || bytes.size() > 0xffffffffu) {
            Invalid();
        }
        Decoded(factory.CreateStream(&Stream));
        // The stream only reads from the memory it is given.
        Decoded(Stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                             static_cast<DWORD>(bytes.size())));
        Decoded(factory.CreateDecoderFromStream(Stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &Decoder));
        Decoded(Decoder->GetFrame(0, &Frame));
        Decoded(Frame->GetSize(&Width, &Height));
        if (Width == 0 || Height == 0) {
            Invalid();
        }
    }

    // The stream, decoder and frame are all held, so the frame's sources stay referenced. They are
    // released in reverse order: Frame, then Decoder, then Stream.
    ComPtr<IWICStream> Stream;
    ComPtr<IWICBitmapDecoder> Decoder;
    ComPtr<IWICBitmapFrameDecode> Frame;
    UINT Width = 0;
    UINT Height = 0;
};

}  // namespace

TBitmap DecodeImage(std::span<const std::uint8_t> bytes) {
    return DecodeImage(bytes, TDecodeOptions{});
}

// Only the header is read, so the stored size comes back unrotated and no pixels are decoded.
TImageSize ImageSize(std::span<const std::uint8_t> bytes) {
    const TComScope com;
    const TFirstFrame image(*Factory().Get(), bytes);
    return {image.Width, image.Height};
}

TBitmap DecodeImage(std::span<const std::uint8_t> bytes, const TDecodeOptions& options) {
    const TComScope com;
    const ComPtr<IWICImagingFactory> factory = Factory();
    const TFirstFrame image(*factory.Get(), bytes);
    const ComPtr<IWICBitmapFrameDecode>& frame = image.Frame;
    const UINT width = image.Width;
    const UINT height = image.Height;
    // All size checks below use the stored width and height; orientation is applied only to the
    // finished bitmap.
    const int orientation = options.Upright ? Orientation(*frame.Get()) : 1;

    // A negative ReduceTo acts as 0, meaning no reduction. An image whose shorter side is already
    // no larger than side is decoded whole: 800 x 600 with ReduceTo 600, for example.
    const auto side = static_cast<UINT>(std::max(options.ReduceTo, 0));
    if (side == 0 || std::min(width, height) <= side) {
        if (BytesFor(width, height) > options.MaxBytes) {
            throw EInvalidGraphic("Image is too large");
        }
        return Oriented(ToBitmap(*factory.Get(), *frame.Get(), options.KeepAlpha), orientation);
    }
    UINT toWidth = 0;
    UINT toHeight = 0;
    // Otherwise the decoder's own reduction is tried first. The Fant scaler then brings either
    // source to exactly toWidth x toHeight.
    Reduced(width, height, side, toWidth, toHeight);
    ComPtr<IWICBitmapSource> source =
        DecodedReduced(*factory.Get(), *frame.Get(), toWidth, toHeight, options.MaxBytes);
    if (!source) {
        // The decoder holds the whole image while the scaler reads it.
        if (BytesFor(width, height) > options.MaxBytes) {
            throw EInvalidGraphic("Image is too large");
        }
        source = frame;
    }
    ComPtr<IWICBitmapScaler> scaler;
    Decoded(factory->CreateBitmapScaler(&scaler));
    Decoded(scaler->Initialize(source.Get(), toWidth, toHeight, WICBitmapInterpolationModeFant));
    return Oriented(ToBitmap(*factory.Get(), *scaler.Get(), options.KeepAlpha), orientation);
}

TBitmap ScaleImage(const TBitmap& image, int width, int height) {
    // An empty image or a non-positive size throws before COM starts.
    if (image.Empty() || width <= 0 || height <= 0) {
        Invalid();
    }
    const TComScope com;
    const ComPtr<IWICImagingFactory> factory = Factory();
    const ComPtr<IWICBitmap> bitmap = FromBitmap(*factory.Get(), image);
    ComPtr<IWICBitmapScaler> scaler;
    Decoded(factory->CreateBitmapScaler(&scaler));
    Decoded(scaler->Initialize(bitmap.Get(), static_cast<UINT>(width), static_cast<UINT>(height),
                               WICBitmapInterpolationModeFant));
    // Alpha is always kept, unlike DecodeImage, whose caller chooses.
    return ToBitmap(*factory.Get(), *scaler.Get(), true);
}

std::vector<std::uint8_t> EncodePng(const TBitmap& image) {
    if (image.Empty()) {
        throw Exception("PNG encoding failed");
    }
    const TComScope com;
    const ComPtr<IWICImagingFactory> factory = Factory();
    ComPtr<IStream> stream;
    // TRUE frees the growing memory block when the stream is released.
    Encoded(CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    ComPtr<IWICBitmapEncoder> encoder;
    Encoded(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    Encoded(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    Encoded(encoder->CreateNewFrame(&frame, &options));
    Encoded(frame->Initialize(options.Get()));
    const auto width = static_cast<UINT>(image.Width());
    const auto height = static_cast<UINT>(image.Height());
    Encoded(frame->SetSize(width, height));
    // SetPixelFormat may replace the format with the nearest one the encoder takes. Anything but
    // 24-bit BGR is refused, because the rows below are packed that way; alpha is dropped.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Encoded(frame->SetPixelFormat(&format));
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        throw Exception("PNG encoding failed");
    }
    // Rows are padded to 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    const UINT stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> rows(std::size_t{stride} * height);
    for (UINT y = 0; y < height; ++y) {
        const TColor* from = image.ScanLine(static_cast<int>(y));
        BYTE* to = rows.data() + std::size_t{stride} * y;
        for (UINT x = 0; x < width; ++x) {
            // The low three bytes of each TColor go out in order, and the top byte is dropped.
            to[3 * x] = static_cast<BYTE>(from[x]);
            to[3 * x + 1] = static_cast<BYTE>(from[x] >> 8);
            to[3 * x + 2] = static_cast<BYTE>(from[x] >> 16);
        }
    }
    Encoded(frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), rows.data()));
    Encoded(frame->Commit());
    Encoded(encoder->Commit());

    // The copy is bounded by the stream's size, not by the memory block's.
    STATSTG status{};
    Encoded(stream->Stat(&status, STATFLAG_NONAME));
    HGLOBAL memory = nullptr;
    Encoded(GetHGlobalFromStream(stream.Get(), &memory));
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
    if (data == nullptr) {
        throw Exception("PNG encoding failed");
    }
    std::vector<std::uint8_t> png(data, data + status.cbSize.QuadPart);
    // The block stays owned by the stream, which frees it when released.
    GlobalUnlock(memory);
    return png;
}

}  // namespace platform
