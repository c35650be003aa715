/*
 * Asks Windows whether a Bluetooth radio exists and runs a device inquiry, copying what it finds
 * into plain records. Both functions follow the find pattern of the API: a first call opens a
 * search handle, and that handle must be closed once the search is over. They share no state, so
 * neither depends on the other having run.
 */
#include "bluetooth_radio_calls.h"

// The Bluetooth API header needs the Windows types declared first.
// clang-format off
#include <windows.h>
#include <bluetoothapis.h>
// clang-format on

#include <cstddef>

// An 8-byte handle at offset 32 makes up the 40 bytes, so a 32-bit build stops at these checks.
static_assert(sizeof(BLUETOOTH_DEVICE_SEARCH_PARAMS) == 40);
static_assert(offsetof(BLUETOOTH_DEVICE_SEARCH_PARAMS, cTimeoutMultiplier) == 24);
static_assert(offsetof(BLUETOOTH_DEVICE_SEARCH_PARAMS, hRadio) == 32);
static_assert(sizeof(BLUETOOTH_DEVICE_INFO) == 560);
static_assert(offsetof(BLUETOOTH_DEVICE_INFO, Address) == 8);
static_assert(offsetof(BLUETOOTH_DEVICE_INFO, fRemembered) == 24);
static_assert(offsetof(BLUETOOTH_DEVICE_INFO, szName) == 64);
static_assert(sizeof(BLUETOOTH_FIND_RADIO_PARAMS) == 4);

namespace bluetooth_radio {

namespace {

// 4 x 1.28 s of inquiry.
constexpr UCHAR kInquiryTimeoutMultiplier = 4;

InquiryRecord recordOf(const BLUETOOTH_DEVICE_INFO &info)
{
    InquiryRecord record;
    record.address = info.Address.ullLong;
    std::size_t length = 0;
    // The bound comes first in the test, so a name that fills the whole array without a zero is
    // not read past its end.
    while (length < BLUETOOTH_MAX_NAME_SIZE && info.szName[length] != 0)
        ++length;
    // wchar_t has 16 bits on Windows, so the units can be taken over as char16_t.
    record.name.assign(reinterpret_cast<const char16_t *>(info.szName), length);
    record.remembered = info.fRemembered != 0;
    return record;
}

} // namespace

bool hasRadio()
{
    BLUETOOTH_FIND_RADIO_PARAMS params{sizeof(BLUETOOTH_FIND_RADIO_PARAMS)};
    HANDLE radio = nullptr;
    const HBLUETOOTH_RADIO_FIND find = BluetoothFindFirstRadio(&params, &radio);
    if (find == nullptr)
        return false;
    // The radio handle and the search handle are separate resources, and each needs its own close
    // call.
    if (radio != nullptr)
        CloseHandle(radio);
    BluetoothFindRadioClose(find);
    return true;
}

std::vector<InquiryRecord> inquire()
{
    BLUETOOTH_DEVICE_SEARCH_PARAMS params{};
    // The API reads dwSize to recognise the structure and rejects the call when it is not set.
    params.dwSize = sizeof(params);
    params.fReturnAuthenticated = TRUE;
    params.fReturnRemembered = TRUE;
    params.fReturnUnknown = TRUE;
    params.fReturnConnected = TRUE;
    params.fIssueInquiry = TRUE;
    params.cTimeoutMultiplier = kInquiryTimeoutMultiplier;
    params.hRadio = nullptr;

    BLUETOOTH_DEVICE_INFO info{};
    info.dwSize = sizeof(info);
    std::vector<InquiryRecord> records;
    const HBLUETOOTH_DEVICE_FIND find = BluetoothFindFirstDevice(&params, &info);
    // A search without any device also ends here, so an empty list does not tell it from a
    // failure.
    if (find == nullptr)
        return records;
    do {
        records.push_back(recordOf(info));
        info.dwSize = sizeof(info);
    } while (BluetoothFindNextDevice(find, &info));
    BluetoothFindDeviceClose(find);
    return records;
}

} // namespace bluetooth_radio
