#pragma once

#include <string>

namespace Tutorial {

// Text, stored key and finished flag of one hint step.
struct TutorialDataModel {
    int order = 0;
    std::string name; // the key under which the finished state is stored
    std::string textMessage;
    bool isComplete = false;
};

} // namespace Tutorial
