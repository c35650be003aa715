#pragma once

// Registered for sharing; it has no operations of its own.
class ShareService
{
};
