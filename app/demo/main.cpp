// The main job: boots the service layer on the simulated engine and plays a scripted game session.
#include <cstdio>

int main() {
    std::printf("demo: nothing to play yet\n");
    return 0;
}
