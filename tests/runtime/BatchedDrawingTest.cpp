// Frames drawn by the scene beside the same frames drawn by each object on its own, in the drawing
// order: the two agree (see Differences), whatever the objects' looks, the cameras, the texts
// between them and the changes from one frame to the next.
#include "runtime/DirectWindow.h"
#include "runtime/EventsRunner.h"
#include "runtime/GameMedia.h"
#include "runtime/RuntimeScene.h"

#include "RuntimeFixtures.h"
#include "instructions/PlayerEvents.h"
#include "model/Game.h"
#include "model/OpenSaveGame.h"
#include "player/TestFiles.h"
#include "runtime/ImageManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace
{
// Reads the window's pixels back through a texture, which has to be as large as the window for the
// update to fit.
sf::Image Shown(const sf::RenderWindow& window)
{
    sf::Texture copy;
    copy.create(window.getSize().x, window.getSize().y);
    copy.update(window);
    return copy.copyToImage();
}

// The frame the scene just drew, drawn again as each object draws itself: every visible layer
// through its camera, its objects by plan, then its texts.
sf::Image DrawnOneByOne(RuntimeScene& scene, std::vector<Text> texts, sf::RenderWindow& window)
{
    window.clear(sf::Color(static_cast<sf::Uint8>(scene.backgroundColorR),
                           static_cast<sf::Uint8>(scene.backgroundColorG),
                           static_cast<sf::Uint8>(scene.backgroundColorB)));
    // Entries hold an index into scene.objects, so the objects must not be added, removed or moved
    // in the list between this call and the loop that reads them.
    std::vector<PlanObjet> order;
    scene.OrdreAffichageObjets(order);
    for (const Layer& layer : scene.initialLayers)
    {
        window.setView(layer.view);
        if (!layer.visibility)
            continue;
        // The order covers the objects of every layer, so each layer goes through the whole of it
        // and picks its own.
        for (const PlanObjet& entry : order)
        {
            RuntimeObject& object = *scene.objects[entry.index];
            if (object.GetLayer() == layer.name && !object.IsHidden())
                window.draw(object.GetCurrentSprite());
        }
        // Texts come after all the objects of their layer, whatever the plans. A text naming a
        // layer the scene does not have matches no turn of the outer loop and is not drawn.
        for (Text& text : texts)
            if (text.layer == layer.name)
                text.Draw(window, scene.Media().fonts);
    }
    window.display();
    return Shown(window);
}

// Empty when the frames agree; otherwise how they differ. The scene draws runs of objects as
// triangles, the objects on their own as strips, which the rasterizer may take by another of its
// paths: a pixel whose centre lies exactly on an edge, or a colour rounded one level apart, may
// then differ, on a rare pixel. More pixels come from a misplaced, stale or misordered object.
std::string Differences(const sf::Image& drawn, const sf::Image& expected)
{
    // Both images come from the same window, so the size of one serves for reading the other.
    const std::size_t pixels = expected.getSize().x * expected.getSize().y;
    std::size_t count = 0;
    int widest = 0;
    std::ostringstream first;
    for (unsigned y = 0; y < expected.getSize().y; ++y)
        for (unsigned x = 0; x < expected.getSize().x; ++x)
        {
            const sf::Color a = drawn.getPixel(x, y), b = expected.getPixel(x, y);
            if (a == b)
                continue;
            // The widest gap of a single colour channel tells a rounding difference of 1 from a
            // wrong object, which usually differs by far more.
            widest = std::max({widest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // Only the first differing pixel, row by row from the top, is described; the increment
            // inside the test still counts the others.
            if (count++ == 0)
                first << " first at (" << x << ", " << y << "): " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                      << " instead of " << int(b.r) << "," << int(b.g) << "," << int(b.b);
        }
    // Lets one pixel in 2000 differ. In a 160 x 120 window, 19200 pixels, 9 differences pass
    // (18000 <= 19200) and 10 fail (20000).
    if (count * 2000 <= pixels)
        return "";
    return std::to_string(count) + " pixels differ, by up to " + std::to_string(widest) + "," + first.str();
}

// Runs the scene's events, when it has some, and keeps the texts queued for the frame.
class TextKeeper : public EventsRunner
{
public:
    // The wrapped runner is not owned and has to outlive this one. With null, nothing is run and
    // the frame simply goes on.
    explicit TextKeeper(EventsRunner* events = nullptr) : events(events) {}

    void PrepareEvents(RuntimeScene& scene, const Game& game) override
    {
        if (events)
            events->PrepareEvents(scene, game);
    }
    FrameResult ExecuteEvents(RuntimeScene& scene) override
    {
        const FrameResult result = events ? events->ExecuteEvents(scene) : FrameResult::GoOn();
        // Copied after the events have run, so that the texts they queue are kept along with those
        // queued before the step. The comparison draws from this copy, not from the scene's own
        // queue.
        queued = scene.texts;
        return result;
    }

    std::vector<Text> queued;

private:
    EventsRunner* events;
};

// One frame step of the scene; what it showed beside what drawing sprite by sprite shows.
std::string StepAndCompare(RuntimeScene& scene, TextKeeper& keeper, sf::RenderWindow& window)
{
    // Set at each step, as DrawnOneByOne needs the texts this keeper collects during the step that
    // follows.
    scene.eventsRunner = &keeper;
    // The frame is compared with the objects as the step leaves them, so the two can only agree if
    // nothing visible changes between the scene's drawing and the end of the step.
    if (!scene.RenderAndStep(1).GoesOn())
        return "the frame was not drawn";
    // Must be read before DrawnOneByOne, which clears and reuses the same window.
    const sf::Image drawn = Shown(window);
    return Differences(drawn, DrawnOneByOne(scene, keeper.queued, window));
}

// A picture with every pixel different, some of them half transparent.
sf::Image Pattern(unsigned width, unsigned height)
{
    // Red gives the column and green the row, so a picture that is flipped, shifted or cut wrongly
    // shows up. At the 12 x 8 used here the channels stay in range: red reaches 220, green 210 and
    // blue goes down to 93. Wider than 13 pixels, red would wrap around.
    sf::Image image;
    image.create(width, height);
    for (unsigned x = 0; x < width; ++x)
        for (unsigned y = 0; y < height; ++y)
            image.setPixel(x, y,
                           sf::Color(static_cast<sf::Uint8>(x * 20), static_cast<sf::Uint8>(y * 30),
                                     static_cast<sf::Uint8>(255 - (x + y) * 9), (x + y) % 3 ? 255 : 120));
    return image;
}

// A scene in a 160 x 120 window with images made in memory. A test adds objects, layers and texts,
// then calls Step, which returns an empty string when the scene's frame matches the one drawn
// object by object.
class BatchedDrawing : public testing::Test
{
protected:
    BatchedDrawing()
    {
        // The files must be filled before LoadImagesFromFile, which gets its pictures through the
        // loader reading this map.
        files["red.png"] = Filled(10, 10, sf::Color::Red);
        files["green.png"] = Filled(6, 14, sf::Color(0, 200, 40, 200));
        files["pattern.png"] = Pattern(12, 8);
        for (const char* name : {"red", "green", "pattern"})
            game.images.push_back({std::string(name) + ".png", name, false});
        // The same file under a second name, smoothed this time: equal pixels but another texture,
        // which the draw call test relies on.
        game.images.push_back({"pattern.png", "soft", true});
        // Keeps what loading prints out of the test's output.
        testing::internal::CaptureStdout();
        images.LoadImagesFromFile(game);
        testing::internal::GetCapturedStdout();

        // One scene unit per window pixel, with the origin at the top left, so positions in the
        // tests are pixel positions.
        scene.initialLayers[0].view = sf::View(sf::FloatRect(0, 0, width, height));
        scene.backgroundColorR = 30;
        scene.backgroundColorG = 40;
        scene.backgroundColorB = 50;
        // A fixed duration makes objects with forces move by the same amount on each run, however
        // long a frame really takes.
        scene.frameClock.SetFixedFrameDuration(0.1f);
    }

    Sprite SpriteOf(const std::string& image)
    {
        Sprite sprite;
        sprite.image = image;
        sprite.SetSprite(sf::Sprite(images.GetTexture(image)));
        return sprite;
    }

    // An object showing the image at (x, y), turning around its centre when `rotating`.
    std::shared_ptr<RuntimeObject> Add(const std::string& image, float x, float y, int plan = 0,
                                       const std::string& layer = "", bool rotating = false)
    {
        // The object is shared between the scene and the caller, so a test can still change it, or
        // hold it after the scene has dropped it.
        auto object = ImageObject(image, images.GetTexture(image), x, y, plan, layer, rotating);
        scene.objects.push_back(object);
        return object;
    }

    Layer& AddLayer(const std::string& name, bool visible = true)
    {
        scene.initialLayers.push_back(WholeWindowLayer(name, width, height, visible));
        // The reference points into the scene's vector and may dangle after the next AddLayer, so
        // callers use it at once.
        return scene.initialLayers.back();
    }

    // Queues a text for the next step only; a test that wants it in several frames queues it again
    // before each.
    void QueueText(const std::string& string, float x, float y, const std::string& layer = "")
    {
        Text text;
        text.text.setString(string);
        text.text.setCharacterSize(12);
        text.text.setFillColor(sf::Color(250, 250, 120));
        text.text.setPosition(x, y);
        text.layer = layer;
        scene.texts.push_back(text);
    }

    std::string Step() { return StepAndCompare(scene, keeper, window); }

    // Objects of every look: four images interleaved by plan, turned, scaled, flipped, tinted,
    // faded, with shifted origins, half of them moving by fractions of a pixel.
    std::vector<std::shared_ptr<RuntimeObject>> AddObjectsOfEveryLook(const std::string& layer = "")
    {
        const char* imageNames[] = {"red", "pattern", "soft", "green", "pattern"};
        const sf::Vector2f scales[] = {{1, 1}, {2, 2}, {0.5f, 0.5f}, {-1, 1}, {1, -1}, {1.5f, 0.75f}, {-2, -1.25f}};
        const sf::Color tints[] = {sf::Color::White, sf::Color(255, 128, 0), sf::Color(40, 200, 255)};
        const int opacities[] = {255, 128, 255, 0, 200};
        std::vector<std::shared_ptr<RuntimeObject>> added;
        // With 5 images and 7 scales, 35 objects give each pairing of the two lists exactly once.
        // The other properties use remainders by 2, 3 and 4 to mix them further.
        for (int i = 0; i < 35; ++i)
        {
            const bool rotating = i % 3 == 0;
            // Spreads the objects over the window with overlaps. Object 10 lands at 3.7 + 290 %
            // 140 = 13.7 and 2.3 + 170 % 100 = 72.3, in plan 70 % 4 = 2. The fractions keep edges
            // of unscaled sprites off pixel centres.
            auto object = Add(imageNames[i % 5], 3.7f + static_cast<float>(i * 29 % 140),
                              2.3f + static_cast<float>(i * 17 % 100), i * 7 % 4, layer, rotating);
            // Angles run over both signs: object 3 gets 111 - 180 = -69 degrees.
            if (rotating)
                object->SetDirec(i * 37 % 360 - 180);
            object->SetScaleX(scales[i % 7].x);
            object->SetScaleY(scales[i % 7].y);
            const sf::Color tint = tints[i % 3];
            // Odd objects are given a blue of 256 or more, such as 0 + 256 for object 1, so both
            // ways of drawing must bring an out of range colour into a byte alike.
            object->SetColor(tint.r, tint.g, tint.b + (i % 2 ? 256 : 0));
            object->SetOpacite(opacities[i % 5]);
            if (i % 4 == 1)
            {
                // Changes the object's own first sprite, giving it a drawing origin and a turning
                // centre away from their defaults, so that a batch computing corners itself has to
                // take both into account.
                Sprite& sprite = *object->GetAnimationToModify(0)->GetDirectionToModify(0)->ModSprite(0);
                sprite.origine.x = 3;
                sprite.origine.y = -2;
                // Without this the centre given next would not be the one in force, as an
                // automatic centre follows from the image.
                sprite.SetCentreAutomatic(false);
                sprite.centre.x = 1;
                sprite.centre.y = 5;
            }
            // The odd objects move between frames, so corners remembered from an earlier frame
            // would be seen as a difference.
            if (i % 2)
                object->forces.push_back(ForceXY(33.3f, -17.1f, 1));
            added.push_back(object);
        }
        return added;
    }

    static constexpr unsigned width = 160;
    static constexpr unsigned height = 120;
    Game game;
    // Declared before the image manager, whose loader reads it, and filled in the constructor.
    std::map<std::string, sf::Image> files;
    // A file that is not in the map gives an empty image instead of failing.
    ImageManager images{[this](const std::string& file)
                        {
                            const auto found = files.find(file);
                            return found != files.end() ? found->second : sf::Image();
                        }};
    sf::RenderWindow window{sf::VideoMode(width, height), "", sf::Style::Close};
    // The window, this wrapper and the scene are declared in that order because each keeps hold of
    // the one before; they are destroyed the other way round.
    DirectWindow direct{window};
    RuntimeScene scene{&direct, &game};
    TextKeeper keeper;
};
} // namespace

TEST_F(BatchedDrawing, ObjectsOfEveryLookAreDrawnAsSpriteBySprite)
{
    AddObjectsOfEveryLook();
    // The first frame is drawn from nothing; the later ones also check what the scene may keep
    // from the frame before, with half of the objects moved.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Step(), "") << "frame " << frame;
}

TEST_F(BatchedDrawing, ObjectsChangedBetweenFramesAreDrawnAsTheyAreNow)
{
    // These pointers keep the indexes below steady: object 2 leaves the scene when its name is
    // emptied but keeps its place in this list.
    auto objects = AddObjectsOfEveryLook();
    // The changes add up, each starting from the state the previous one left. They touch one
    // property at a time, so a failure names the property whose change was missed.
    const std::vector<std::function<void()>> changes = {
        [&] { objects[4]->SetColor(10, 20, 30); },
        [&] { objects[7]->SetHidden(true); },
        [&] { objects[7]->SetHidden(false); },
        [&] { objects[2]->SetName(""); }, // deleted before the frame is drawn
        [&] { Add("soft", 50.5f, 60.25f, 2, "", true)->SetDirec(12); },
        [&] { objects[10]->SetPlan(9); },
        [&] { objects[12]->SetScaleX(-3); },
        [&] { objects[13]->SetDirec(-45); },
        [&] { objects[14]->SetX(objects[14]->GetX() + (0.5f)); }, // moved without saying so
        [&] { objects[15]->SetOpacite(90); },
        [&]
        {
            // The second sprite has another texture, so selecting it must move the object to
            // another batch although it has not moved or changed plan.
            objects[16]->GetAnimationToModify(0)->GetDirectionToModify(0)->AddSprite(SpriteOf("green"));
            objects[16]->SetSprite(1);
        },
        [&] { scene.objects.clear(); },
        [&] { AddObjectsOfEveryLook(); },
    };
    // Draws once before any change, so that whatever the scene keeps between frames is already
    // filled when the first change comes.
    EXPECT_EQ(Step(), "");
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        changes[i]();
        EXPECT_EQ(Step(), "") << "after change " << i;
    }
}

TEST_F(BatchedDrawing, CamerasHiddenLayersAndTextsBetweenObjectsAreDrawnAsSpriteBySprite)
{
    // "moved" and "moved again" have equal cameras with others between them, so a camera must be
    // compared with the one in use just before and not merely with any seen earlier.
    AddLayer("moved").view.move(13.5f, -7.25f);
    AddLayer("zoomed").view.zoom(0.6f);
    AddLayer("hidden", false);
    AddLayer("turned").view.rotate(30);
    AddLayer("viewport").view.setViewport(sf::FloatRect(0.25f, 0.5f, 0.5f, 0.5f));
    AddLayer("plain");
    AddLayer("moved again").view.move(13.5f, -7.25f);
    for (const Layer& layer : std::vector<Layer>(scene.initialLayers))
    {
        // Fewer objects per layer: the deleted ones are gone before the frame is drawn.
        const auto added = AddObjectsOfEveryLook(layer.name);
        // Drops the 18 objects at even indexes and leaves 17 per layer. Those left are the odd
        // ones, which have a force, so everything remaining moves between the two frames.
        for (std::size_t i = 0; i < added.size(); i += 2)
            added[i]->SetName("");
    }
    for (int frame = 0; frame < 2; ++frame)
    {
        // Queued anew for each frame. The text on the hidden layer must not show, and the others
        // must land between the objects of their layer and those of the next.
        QueueText("Texte", 20, 30, "moved");
        QueueText("entre", 60, 5);
        QueueText("calques", 40, 80, "turned");
        QueueText("absent", 40, 80, "hidden");
        EXPECT_EQ(Step(), "") << "frame " << frame;
        // The second frame is seen through changed cameras, which must not be drawn with the views
        // of the first.
        scene.ModLayer("zoomed")->view.move(2.5f, 1);
        scene.ModLayer("turned")->view.rotate(-12);
    }
}

TEST_F(BatchedDrawing, ObjectsTakeOneDrawCallPerChangeOfTextureOrCameraInDrawingOrder)
{
    struct Case
    {
        const char* name;
        std::function<void()> build;
        std::size_t drawCalls;
    };
    // An object on the base layer and one on a second layer seen through the same camera, with a
    // text queued on the given layer.
    const auto objectsAroundText = [&](const std::string& textLayer)
    {
        // The layer's name is captured by value because this inner function runs later, when the
        // parameter of the outer one is gone.
        return [&, textLayer]
        {
            AddLayer("second");
            Add("red", 0, 0, 0, "");
            QueueText("T", 0, 0, textLayer);
            Add("red", 0, 0, 0, "second");
        };
    };
    const std::vector<Case> cases = {
        {"no object", [] {}, 0},
        {"one texture",
         [&]
         {
             // Three plans but one texture: a change of plan alone does not cost a draw call.
             for (int i = 0; i < 20; ++i)
                 Add("red", static_cast<float>(i), 5, i % 3);
         },
         1},
        {"two textures alternating by plan",
         [&]
         {
             // Each object has its own plan, so the textures alternate in drawing order and no two
             // neighbours can be joined.
             for (int i = 0; i < 6; ++i)
                 Add(i % 2 ? "red" : "green", 0, 0, i);
         },
         6},
        {"two textures in two plans",
         [&]
         {
             // The same six objects, but the greens are all in plan 0 and the reds in plan 1,
             // which leaves two runs although they were added alternately.
             for (int i = 0; i < 6; ++i)
                 Add(i % 2 ? "red" : "green", 0, 0, i % 2);
         },
         2},
        {"one image smoothed and not",
         [&]
         {
             Add("pattern", 0, 0);
             Add("soft", 0, 0, 1);
         },
         2},
        {"hidden and transparent objects between",
         [&]
         {
             // A hidden object is skipped, so the reds of plans 0 and 2 join. A fully transparent
             // one is still drawn and splits the run: red, green, red make 3.
             Add("red", 0, 0, 0);
             Add("green", 0, 0, 1)->SetHidden(true);
             Add("red", 0, 0, 2);
             Add("green", 0, 0, 3)->SetOpacite(0);
             Add("red", 0, 0, 4);
         },
         3},
        {"layers seen through the same camera",
         [&]
         {
             // The object of the second layer is added first, but layers are drawn in their own
             // order; with equal cameras and one texture the two still make a single call.
             AddLayer("second");
             Add("red", 0, 0, 0, "second");
             Add("red", 0, 0, 0, "");
         },
         1},
        {"layers seen through other cameras",
         [&]
         {
             AddLayer("moved").view.move(5, 0);
             Add("red", 0, 0, 0, "moved");
             Add("red", 0, 0, 0, "");
         },
         2},
        {"a hidden layer between",
         [&]
         {
             // The hidden layer has another camera, yet nothing of it is drawn, so it does not
             // separate the layers on either side.
             AddLayer("hidden", false).view.move(5, 0);
             AddLayer("third");
             for (const char* layer : {"", "hidden", "third"})
                 Add("red", 0, 0, 0, layer);
         },
         1},
        {"a text between", objectsAroundText(""), 2},
        {"a text on a layer that does not exist", objectsAroundText("nowhere"), 1},
    };
    for (const Case& test : cases)
    {
        // Each case starts with no object and with the base layer alone, whatever the case before
        // it added.
        scene.objects.clear();
        scene.initialLayers.resize(1);
        test.build();
        EXPECT_EQ(Step(), "") << test.name;
        // Read after Step, which drew the frame being counted. The comparison drawing goes
        // straight to the window and adds nothing to the scene's count.
        EXPECT_EQ(scene.ObjectDrawCalls(), test.drawCalls) << test.name;
    }
}

TEST(BatchedDrawingOfExamples, FirstFramesAreDrawnAsSpriteBySprite)
{
    for (const char* example : {"hello", "breakout"})
    {
        // The game plays from a copy of its folder, which it may write into.
        TempDirectory folder;
        const std::filesystem::path source = std::filesystem::path(ORVANE_SOURCE_DIR) / "examples" / example;
        // Copies the folder's direct entries only, so an example has to keep its files at the top
        // level; copy_file throws on a subfolder.
        for (const auto& entry : std::filesystem::directory_iterator(source))
            std::filesystem::copy_file(entry.path(), folder.Path() / entry.path().filename());
        // Relative names, such as game.xml below, are looked up in the copy from here on. Being
        // declared after the folder, this object is destroyed before it.
        WorkingDirectory inFolder(folder.Path());

        testing::internal::CaptureStdout();
        Game game;
        OpenSaveGame(game).OpenFromString(ReadFile("game.xml"));
        GameMedia media;
        ImageManager images(media.loader);
        images.LoadImagesFromFile(game);
        sf::RenderWindow window(sf::VideoMode(game.windowWidth, game.windowHeight), "", sf::Style::Close);
        DirectWindow direct(window);
        RuntimeScene scene(&direct, &game);
        scene.media = &media;
        TextKeeper keeper(&PlayerEvents());
        // StepAndCompare sets the same runner, but only once the scene is loaded; here it is
        // already in place during LoadFromScene.
        scene.eventsRunner = &keeper;
        scene.LoadFromScene(game.scenes[0], game, images);
        scene.frameClock.SetFixedFrameDuration(1.f / 60);
        // The results are gathered while the output is captured and checked once it is released,
        // one string per frame.
        std::vector<std::string> differences;
        for (int frame = 0; frame < 3; ++frame)
            differences.push_back(StepAndCompare(scene, keeper, window));
        testing::internal::GetCapturedStdout();

        // Two empty frames would agree as well, so the scene must really have objects for the
        // comparison to count.
        EXPECT_FALSE(scene.objects.empty()) << example;
        EXPECT_EQ(differences, std::vector<std::string>(3)) << example;
    }
}
