#pragma once

#include "features/shops/domain/entities/shop.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>

// The JSON form of a shop.
class ShopModel
{
public:
    // Reads one shop object. Throws JsonTypeError for a member of the wrong kind (text, flag,
    // staff count, amount) and for a latitude or longitude that is not a number; unreadable
    // state and city ids read as none.
    static Shop fromJson(const QJsonObject &json);
    // All fields in their order, absent ones as null; the staff count is written as
    // "staffCount". The body of an update.
    static OrderedJson toJson(const Shop &shop);
    // The body of a new shop: name and address, the contact, tax, logo and invoice fields only
    // when not empty, and pincode, state, city and location always (null when absent).
    static OrderedJson toCreateJson(const Shop &shop);
};
