#pragma once

#include <QString>

// The id of the signed-in user, whose portal the state holders show; empty when nobody is
// signed in.
QString signedInCustomerId();
// Their name; empty when nobody is signed in.
QString signedInCustomerName();
