/*
 * Answers the page's HTTP requests on a loopback port by turning them into calls on the Studio,
 * its folder or the play session. Admit sees a request before routing and can end it there;
 * Guarded wraps each API handler so that refused edits and bad JSON come back as answers with an
 * error text. The constructor registers the routes, then Bind must run before Serve, because it
 * provides both the listening socket and the port that Admit compares with the Host header.
 */
#include "studio/Server.h"

#include "studio/CatalogueView.h"
#include "studio/Elements.h"
#include "studio/Programs.h"
#include "studio/Studio.h"

#include <httplib.h>

#include <fstream>
#include <random>

using nlohmann::json;

namespace
{
constexpr const char* tokenHeader = "X-Orvane-Token";

// Compared in a time that does not tell how much of the token was right.
bool SameSecret(const std::string& given, const std::string& token)
{
    if (given.size() != token.size())
        return false;
    // Equal bytes give 0 under XOR, and OR keeps any bit once it is set: 'a' against 'b' leaves 3
    // in `difference` whatever follows. The loop has no early exit, so that its length does not
    // depend on where the first difference lies.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ token[i]);
    return difference == 0;
}

// JSON and scripts go under types the server does not compress (it compresses only the bare
// ones): on the loopback a compression costs far more time than it saves, seconds in Brotli for
// a large game's state.
constexpr const char* jsonType = "application/json; charset=utf-8";

// Every answer tells the studio as it is now: the browser keeps none.
void Send(httplib::Response& response, const std::string& body, const char* type, int status = 200)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_content(body, type);
}

void SendJson(httplib::Response& response, const json& body, int status = 200)
{
    Send(response, body.dump(), jsonType, status);
}

// The body has the same two keys for each refusal; `field` stays empty unless the caller knows
// which input was at fault.
void Refuse(httplib::Response& response, int status, const std::string& message, const std::string& field = "")
{
    SendJson(response, {{"error", message}, {"field", field}}, status);
}

// An empty body counts as an empty object, so handlers that read optional keys with value() get
// their defaults. Text that is not JSON throws a json::exception, which Guarded answers with 400.
json BodyOf(const httplib::Request& request)
{
    if (request.body.empty())
        return json::object();
    return json::parse(request.body);
}

// Only the last extension counts, so "a.b.png" is looked up as ".png". An unlisted or missing
// extension falls through to plain bytes.
const char* ContentType(const std::string& name)
{
    const std::string extension = std::filesystem::path(name).extension().string();
    static const std::pair<const char*, const char*> types[] = {
        {".png", "image/png"},   {".jpg", "image/jpeg"},  {".jpeg", "image/jpeg"}, {".bmp", "image/bmp"},
        {".gif", "image/gif"},   {".tga", "image/x-tga"}, {".wav", "audio/wav"},   {".ogg", "audio/ogg"},
        {".flac", "audio/flac"}, {".ttf", "font/ttf"},    {".otf", "font/otf"}};
    for (const auto& [ending, type] : types)
        if (extension == ending)
            return type;
    return "application/octet-stream";
}
// Made once: the tables do not change while the studio runs.
const json& Catalogue()
{
    // A local static is initialised by the first call, and the language makes other threads wait
    // for it, so simultaneous first requests still build a single catalogue.
    static const json catalogue = CatalogueView();
    return catalogue;
}
} // namespace

struct StudioServer::Implementation
{
    // Held by reference, so the Studio must outlive the server.
    Studio& studio;
    ServerSettings settings;
    httplib::Server http;
    PlaySession play;
    // Stays 0 until Bind stores the real port, from which Admit builds the host names it accepts.
    int port = 0;

    // Inside the initialiser list `settings` in the parentheses is the parameter, which is moved
    // from; later code reads the member.
    Implementation(Studio& studio, ServerSettings settings) : studio(studio), settings(std::move(settings)) {}

    // Host, then token: what every request must pass before any handler sees it.
    httplib::Server::HandlerResponse Admit(const httplib::Request& request, httplib::Response& response)
    {
        const std::string host = request.get_header_value("Host");
        const std::string portText = ":" + std::to_string(port);
        if (host != "127.0.0.1" + portText && host != "localhost" + portText)
        {
            Refuse(response, 403, "this server answers only to 127.0.0.1" + portText + " and localhost" + portText);
            return httplib::Server::HandlerResponse::Handled;
        }
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "/api/state" needs the token, "/index.html" does not.
        if (request.path.rfind("/api/", 0) == 0 && !SameSecret(request.get_header_value(tokenHeader), settings.token))
        {
            Refuse(response, 403, "the studio's token is missing or wrong");
            return httplib::Server::HandlerResponse::Handled;
        }
        // Unhandled lets httplib go on to the mounted page or the route, whereas Handled ends the
        // request with the response already filled in.
        return httplib::Server::HandlerResponse::Unhandled;
    }

    // Runs a handler, turning a refused edit into 400 and a malformed body into 400 too.
    template <class Handler> httplib::Server::Handler Guarded(Handler handler)
    {
        // The handler is captured by value because the returned function is stored by the server
        // and outlives this call. Exceptions of other types are not caught here and pass on to
        // httplib.
        return [handler](const httplib::Request& request, httplib::Response& response)
        {
            try
            {
                handler(request, response);
            }
            catch (const EditError& refused)
            {
                Refuse(response, 400, refused.what(), refused.field);
            }
            catch (const json::exception& malformed)
            {
                Refuse(response, 400, std::string("malformed request: ") + malformed.what());
            }
        };
    }

    // A body without "scene" means scene 0, and `first` becomes true for that index alone. An
    // unknown index throws EditError, so this must be called from within a Guarded handler.
    std::string SceneName(const json& body, bool& first)
    {
        const int index = body.value("scene", 0);
        const std::optional<std::string> name = studio.SceneName(index);
        if (!name)
            throw EditError("there is no scene " + std::to_string(index));
        first = index == 0;
        return *name;
    }

    void Routes()
    {
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response)
                                     { return Admit(request, response); });
        // The limit applies to every request, not just imports, so it has to be as large as the
        // biggest import allowed.
        http.set_payload_max_length(GameFolder::maxImportBytes);
        http.set_mount_point("/", settings.page.string());
        http.set_file_extension_and_mimetype_mapping("js", "application/javascript; charset=utf-8");
        // A response's headers and body leave at once, not held back for an acknowledgement.
        http.set_tcp_nodelay(true);
        // Each open connection holds one of the server's threads while it waits: an idle one
        // lets go soon.
        http.set_keep_alive_timeout(1);

        http.Get("/api/state", Guarded([this](const httplib::Request&, httplib::Response& response)
                                       { SendJson(response, studio.State()); }));
        http.Get("/api/status", Guarded([this](const httplib::Request&, httplib::Response& response)
                                        { SendJson(response, studio.Status()); }));
        http.Post("/api/action", Guarded(
                                     [this](const httplib::Request& request, httplib::Response& response)
                                     {
                                         const json body = BodyOf(request);
                                         // A missing "name" makes at() throw and ends as a 400,
                                         // while missing "arguments" become an empty object and
                                         // are left for the action to judge.
                                         SendJson(response, studio.Apply(body.at("name").get<std::string>(),
                                                                         body.value("arguments", json::object())));
                                     }));
        http.Get("/api/catalogue", Guarded([](const httplib::Request&, httplib::Response& response)
                                           { SendJson(response, Catalogue()); }));
        http.Post("/api/copy", Guarded(
                                   [this](const httplib::Request& request, httplib::Response& response) {
                                       SendJson(response, {{"text", studio.Copy(BodyOf(request))}});
                                   }));
        http.Post("/api/expression",
                  Guarded(
                      [this](const httplib::Request& request, httplib::Response& response)
                      {
                          const json body = BodyOf(request);
                          // Without "kind" the expression is checked as a number; any other string
                          // there passes false to the check.
                          SendJson(response,
                                   studio.CheckExpressionText(body.at("scene").get<int>(),
                                                              FromPage(body.at("text").get<std::string>(), "text"),
                                                              body.value("kind", "number") == "number"));
                      }));
        http.Post("/api/undo", Guarded([this](const httplib::Request&, httplib::Response& response)
                                       { SendJson(response, studio.Undo()); }));
        http.Post("/api/redo", Guarded([this](const httplib::Request&, httplib::Response& response)
                                       { SendJson(response, studio.Redo()); }));
        // Overwriting must be asked for. A conflict or a failed write is not an exception: it
        // comes back with status 200, and the page has to look for "conflict" or "error" in the
        // body.
        http.Post("/api/save",
                  Guarded([this](const httplib::Request& request, httplib::Response& response)
                          { SendJson(response, studio.Save(BodyOf(request).value("overwrite", false))); }));
        http.Post("/api/reload", Guarded([this](const httplib::Request&, httplib::Response& response)
                                         { SendJson(response, studio.Reload()); }));
        http.Get("/api/file", Guarded([this](const httplib::Request& request, httplib::Response& response)
                                      { SendFile(request, response); }));
        http.Post("/api/import", Guarded([this](const httplib::Request& request, httplib::Response& response)
                                         { Import(request, response); }));
        http.Post("/api/first-frame", Guarded([this](const httplib::Request& request, httplib::Response& response)
                                              { FirstFrame(request, response); }));
        http.Post("/api/play", Guarded([this](const httplib::Request& request, httplib::Response& response)
                                       { Play(request, response); }));
        http.Post("/api/quit", Guarded(
                                   [this](const httplib::Request&, httplib::Response& response)
                                   {
                                       // The response is filled in before the callback runs, but
                                       // httplib sends it only after this handler returns. onQuit
                                       // therefore has to return for the page to get its answer.
                                       SendJson(response, {{"quitting", true}});
                                       // Calling an empty std::function would throw, so a server
                                       // set up without a callback just answers.
                                       if (settings.onQuit)
                                           settings.onQuit();
                                   }));
    }

    // The folder decides whether the path may be read: a name it reports as outside gives 403, any
    // other failure to read gives 404.
    void SendFile(const httplib::Request& request, httplib::Response& response)
    {
        const std::string name = FromPage(request.get_param_value("path"), "path");
        FolderError error;
        const std::optional<std::string> bytes = studio.Folder().Read(name, error);
        if (!bytes)
            return Refuse(response, error.outside ? 403 : 404, ToPage(error.message));
        Send(response, *bytes, ContentType(name));
    }

    // The request body is the file's raw bytes, which is why the name and kind travel as query
    // parameters. The answer carries the name the folder reports and a new media list, so the page
    // needs no second request.
    void Import(const httplib::Request& request, httplib::Response& response)
    {
        const std::string name = FromPage(request.get_param_value("name"), "name");
        const std::optional<MediaKind> kind = MediaKindNamed(request.get_param_value("kind"));
        if (!kind)
            return Refuse(response, 400, "the kind of an import is image, sound, music or font");
        FolderError error;
        const std::optional<std::string> made = studio.Folder().Import(name, request.body, *kind, error);
        if (!made)
            return Refuse(response, error.outside ? 403 : 400, ToPage(error.message));
        SendJson(response, {{"name", ToPage(*made)}, {"media", studio.Folder().Media()}});
    }

    void FirstFrame(const httplib::Request& request, httplib::Response& response)
    {
        bool first = true;
        const std::string scene = SceneName(BodyOf(request), first);
        std::string png, error;
        // studio.Text() is the document as edited, so the picture shows changes that have not been
        // saved.
        if (!FirstFramePicture(studio.Folder(), studio.Text(), scene, first, png, error))
            return Refuse(response, 500, ToPage(error));
        Send(response, png, "image/png");
    }

    // Start receives the folder but no description text, unlike FirstFrame, which passes the
    // edited one along.
    void Play(const httplib::Request& request, httplib::Response& response)
    {
        const json body = BodyOf(request);
        bool first = true;
        const std::string scene = SceneName(body, first);
        std::string error;
        if (!play.Start(studio.Folder(), scene, first, body.value("debug", false), error))
            return Refuse(response, 500, ToPage(error));
        SendJson(response, {{"playing", true}});
    }
};

StudioServer::StudioServer(Studio& studio, ServerSettings settings)
    : implementation(std::make_unique<Implementation>(studio, std::move(settings)))
{
    // The routes are in place before any socket exists, so the first request accepted already
    // finds them and the Admit check.
    implementation->Routes();
}

// Defined here because unique_ptr needs the complete Implementation to delete it, and the header
// only declares that type.
StudioServer::~StudioServer() = default;

int StudioServer::Bind()
{
    // httplib returns a negative number when binding fails, which the next line turns into the 0
    // that callers test for.
    implementation->port = implementation->http.bind_to_any_port("127.0.0.1");
    return implementation->port > 0 ? implementation->port : 0;
}

void StudioServer::Serve()
{
    // Blocks the calling thread until Stop is called, using the socket that Bind opened.
    implementation->http.listen_after_bind();
}

void StudioServer::Stop()
{
    implementation->http.stop();
}

std::string NewToken()
{
    std::random_device source("/dev/urandom");
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
    {
        const unsigned byte = source() & 0xFFu;
        // The high half of the byte comes first: 0xa7 gives "a7". Two digits for each of 32 bytes
        // make a token of 64 characters.
        token += digits[byte >> 4];
        token += digits[byte & 0xFu];
    }
    return token;
}
