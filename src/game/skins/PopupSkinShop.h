#pragma once
// The skin shop popup of the home screen, reached through Instance() (the newest one). Opening it
// shows the popup; the shop's carousel and purchases build on it.
#include "framework/SingletonComponent.h"
#include "widgets/BasePopup.h"

class PopupSkinShop : public SingletonComponent<PopupSkinShop, SingletonRule::NewestWins, false, BasePopup> {
};
