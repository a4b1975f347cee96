// A program of the window layer's own for the start-up tests: it starts the
// toolkit through Application::Run, says "ran" when its InitInstance runs,
// and ends.

#include <cstdio>

#include "ui/window/application.h"

namespace {

class ProbeApplication : public Application {
 public:
  bool InitInstance() override {
    std::puts("ran");
    return false;
  }
};

ProbeApplication theProbe;

}  // namespace

int main(int argc, char** argv) { return theProbe.Run(argc, argv); }
