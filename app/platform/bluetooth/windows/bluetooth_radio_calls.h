#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Windows Bluetooth API calls of the radio check and the device inquiry, with plain types
// only (no Qt). Each call blocks; the inquiry for about five seconds.
namespace bluetooth_radio {

// One device as the inquiry reported it.
struct InquiryRecord
{
    std::uint64_t address = 0; // the low 48 bits are the device address
    std::u16string name;       // up to the first zero unit
    bool remembered = false;   // the system remembers (has paired) the device
};

// Whether the machine has a Bluetooth radio; false when the search fails.
bool hasRadio();

// Every device an inquiry of all radios reports, remembered and unknown alike, in the order of
// the enumeration; the devices found before an error.
std::vector<InquiryRecord> inquire();

} // namespace bluetooth_radio
