// GameApplication: the game's application object — launch, going to the background and
// coming back, and the services set up once at launch.
#pragma once

#include <memory>

#include "app/Application.h"

class PurchaseEventHandler;

class GameApplication : public pf::Application {
public:
    GameApplication();
    ~GameApplication() override;

    static GameApplication* sharedDelegate();

    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
    void contextAttributes() override;

    // Launch-time service set-up: analytics, the store plug-in with the purchase listener,
    // the readers of the four shared node classes, the ads with the banner shown.
    void initialize();
    void setupAnalytics();
    void setupPurchase();
    void setupReaderObject();
    void setupAd();

    PurchaseEventHandler* getPurchaseEventHandler() const { return _purchaseEventHandler.get(); }

private:
    // Made by setupPurchase; the game's application lives as long as the process, and so
    // does its listener. Freed (and taken from the store) with the application.
    std::unique_ptr<PurchaseEventHandler> _purchaseEventHandler;
};
