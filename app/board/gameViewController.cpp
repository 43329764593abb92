#include "board/gameViewController.h"

#include "board/shapeBlock.h"
#include "model/foundListData.h"
#include "model/gameStateModel.h"

gameViewController::gameViewController() = default;
gameViewController::~gameViewController() = default;
void gameViewController::init() {}
std::string gameViewController::getNibName() const { return {}; }
void gameViewController::loadView() {}
void gameViewController::viewDidLoad() {}
void gameViewController::viewDidAppear(bool) {}
void gameViewController::viewWillDisappear(bool) {}
void gameViewController::motionEnded_withEvent(int, UIEvent*) {}
void gameViewController::keyPressed_withEvent(int, bool) {}
void gameViewController::handleDismissForDialog_andKey(const Ref<NSObject>&, int) {}
void gameViewController::initializeInterface() {}

void gameViewController::showDialog(int, const Value&, std::function<void()>) {}
