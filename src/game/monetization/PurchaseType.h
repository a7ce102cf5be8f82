#pragma once
// Kinds of store products, numbered as the store numbers them.
namespace Tessel {
enum class PurchaseType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
}
