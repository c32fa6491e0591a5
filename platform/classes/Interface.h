#pragma once
// The base interface of the component model: an object is asked for another of its interfaces
// by the interface's identifier, and holders of an interface reference count it (add a
// reference when they take it, release it when they let it go). An object that belongs to one
// owner answers both counts with -1 and never frees itself on a release.

#include <array>
#include <cstdint>

struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::array<std::uint8_t, 8> D4{};
    bool operator==(const TGUID&) const = default;
};

// The answers of QueryInterface.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

class IInterface {
public:
    static constexpr TGUID IID{
        0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    virtual ~IInterface() = default;
    // S_OK with the interface in object when the object has it; else E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(const TGUID& iid, void** object) = 0;
    // The new count of references (-1: not counted).
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;
};
