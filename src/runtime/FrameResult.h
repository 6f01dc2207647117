#ifndef ORVANE_RUNTIME_FRAMERESULT_H
#define ORVANE_RUNTIME_FRAMERESULT_H

// What a frame asks for once its events have run: that the game goes on, that it ends, or that
// another scene plays from the next frame.
class FrameResult
{
public:
    static FrameResult GoOn() { return FrameResult(goOn); }
    static FrameResult EndGame() { return FrameResult(endGame); }
    // `index` is the scene's place in the game's list of scenes (0 or more).
    static FrameResult ChangeScene(int index) { return FrameResult(index); }

    bool GoesOn() const { return code == goOn; }
    bool EndsGame() const { return code == endGame; }
    bool ChangesScene() const { return code >= 0; }
    // The index of the scene asked for; meaningful when ChangesScene().
    int Scene() const { return code; }

    bool operator==(const FrameResult& other) const { return code == other.code; }
    bool operator!=(const FrameResult& other) const { return code != other.code; }

private:
    static constexpr int goOn = -1;
    static constexpr int endGame = -2;
    explicit FrameResult(int code) : code(code) {}

    int code; // goOn, endGame or a scene index
};

#endif
