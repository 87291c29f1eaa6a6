#pragma once

#include <QSplashScreen>

namespace zelvor::host {

// On screen for as long as it lives: reaching a server, or creating the demonstration company, takes seconds.
class StartUpWindow : public QSplashScreen {
 public:
  StartUpWindow();
};

}  // namespace zelvor::host
