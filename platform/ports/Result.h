#pragma once
// The platform's result codes (HRESULT) that ports and libraries answer, with their usual values.
#include <cstdint>

namespace qmx {

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

// A Win32 error code as a failure result (HRESULT_FROM_WIN32).
constexpr HRESULT hresultFromWin32(std::int32_t error) {
    return error <= 0 ? error : static_cast<HRESULT>((static_cast<std::uint32_t>(error) & 0x0000FFFFu) | 0x80070000u);
}
constexpr bool failed(HRESULT result) { return result < 0; }

}  // namespace qmx
