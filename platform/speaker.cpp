// The speaker backend (first version: silent, keeps no time).
#include "platform/backends.h"

namespace platform {

namespace {
class Silent : public Speaker {
public:
    void setpitch(unsigned) override {}
    void speakeron() override {}
    void speakeroff() override {}
    void toneloop(unsigned) override {}
};
}  // namespace

Speaker* openspeaker(long) {
    static Silent silent;
    return &silent;
}

}  // namespace platform
