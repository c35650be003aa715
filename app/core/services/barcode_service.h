#pragma once

// Registered for the barcode features; it has no operations of its own.
class BarcodeService
{
};
