#pragma once

// The synchronisation service the registry holds; it has no state or operations yet.
class SyncService
{
};
