// UIPopBar: the toast (layer 5000), a short text that pops in and goes by itself.
#pragma once

#include <string>

#include "host/Node.h"

class UIPopBar : public host::Layer {
public:
    explicit UIPopBar(std::string text);
    void PopWithString();
    bool checkSameText(const std::string& text) const { return stringValue == text; }

private:
    std::string stringValue;
};
