#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class BitmapData;
}

namespace flixel::addons::api {

// A client of the game service's web API (version 1): players, sessions, trophies, scores and the
// data store. Every request is a POST without a body to an address built from the endpoint, the
// operation and its parameters, signed with a digest of that address and the game's private key
// (the key itself is never sent). Requests run off the main thread; each answers its own callback
// on the main thread in a later frame, with the answer's key-value map, with true or false for an
// authentication, or with an image for the image requests. A request that fails answers too: an
// empty map, false, or no image. An empty endpoint, or one that is not https, leaves the client
// inert (nothing is sent).
class FlxGameJolt {
public:
    using Answer = std::map<std::string, std::string>;
    using Reply = std::variant<Answer, bool, std::shared_ptr<platform::BitmapData>>;
    using Callback = std::function<void(const Reply&)>;

    static constexpr int32_t HASH_MD5 = 0;
    static constexpr int32_t HASH_SHA1 = 1;
    static constexpr int32_t TROPHIES_MISSING = -1;
    static constexpr int32_t TROPHIES_ACHIEVED = -2;

    // The service's endpoint, a setting: an https address whose path is /api/game/v1/, ending in "/".
    static std::string URL_API;
    static constexpr const char* RETURN_TYPE = "?format=keypair";
    static constexpr const char* URL_GAME_ID = "&game_id=";
    static constexpr const char* URL_USER_NAME = "&username=";
    static constexpr const char* URL_USER_TOKEN = "&user_token=";

    // Transfer settings: time-out of connecting and of each read, answer and image size caps, and
    // the trusted roots, and the name the server's certificate must carry (empty: the address's
    // host; tests reach a loopback server by number and check the certificate by name).
    static int32_t timeoutMs;
    static size_t maxAnswerBytes;
    static size_t maxImageBytes;
    static std::string caBundle;
    static std::string tlsName;

    static int32_t hashType;  // HASH_SHA1 selects SHA-1, anything else MD5

    FlxGameJolt() = delete;

    static bool get_initialized() { return _initialized; }
    static bool get_gameInit();
    static bool get_authenticated();
    static std::string get_username();
    static std::string get_usertoken();
    // Both "gjapi_username" and "gjapi_token" are among the command line's "key=value" arguments.
    static bool get_isQuickPlay();
    static bool get_isEmbeddedFlash() { return false; }
    // Whether an authentication, or a request whose image is to be loaded, is still in flight.
    static bool get_verifyAuth();
    static bool get_getImage();

    static void init(int32_t gameID, const std::string& privateKey, bool autoAuth = false,
                     const std::optional<std::string>& userName = std::nullopt,
                     const std::optional<std::string>& userToken = std::nullopt,
                     const Callback& callback = nullptr);
    static void authUser(const std::optional<std::string>& userName = std::nullopt,
                         const std::optional<std::string>& userToken = std::nullopt,
                         const Callback& callback = nullptr);
    static void resetUser(const std::string& userName, const std::string& userToken,
                          const Callback& callback = nullptr);
    static void fetchUser(std::optional<int32_t> userID = std::nullopt,
                          const std::optional<std::string>& userName = std::nullopt,
                          const std::optional<std::vector<int32_t>>& userIDs = std::nullopt,
                          const Callback& callback = nullptr);
    static void openSession(const Callback& callback = nullptr);
    static void pingSession(bool active = true, const Callback& callback = nullptr);
    static void closeSession(const Callback& callback = nullptr);
    static void fetchTrophy(int32_t dataType = 0, const Callback& callback = nullptr);
    static void addTrophy(int32_t trophyID, const Callback& callback = nullptr);
    static void fetchScore(std::optional<int32_t> limit = std::nullopt, const Callback& callback = nullptr);
    static void addScore(const std::string& score, double sort, std::optional<int32_t> tableID = std::nullopt,
                         bool allowGuest = false, const std::optional<std::string>& guestName = std::nullopt,
                         const std::optional<std::string>& extraData = std::nullopt,
                         const Callback& callback = nullptr);
    static void getTables(const Callback& callback = nullptr);
    static void fetchData(const std::string& key, bool user = true, const Callback& callback = nullptr);
    static void setData(const std::string& key, const std::string& value, bool user = true,
                        const Callback& callback = nullptr);
    static void updateData(const std::string& key, const std::string& operation, const std::string& value,
                           bool user = true, const Callback& callback = nullptr);
    static void removeData(const std::string& key, bool user = true, const Callback& callback = nullptr);
    static void getAllKeys(bool user = true, const Callback& callback = nullptr);
    // The callback receives the image (or none) instead of the map.
    static void fetchTrophyImage(int32_t trophyID, const Callback& callback = nullptr);
    static void fetchAvatarImage(const Callback& callback = nullptr);

    // The signature of an address: its digest with the private key appended, in lower-case hex.
    static std::string encryptURL(const std::string& url);
    // Percent-encoding of a query value (RFC 3986: all but letters, digits and "-._~").
    static std::string encode(const std::string& text);
    // An answer's lines ("key:\"value\"", split at carriage returns) as a map.
    static Answer parseData(const std::string& text);

    static void sendLoaderRequest(const std::string& url, const Callback& callback = nullptr);
    static void verifyAuthentication(const Answer& answer, const Callback& callback = nullptr);
    static void retrieveImage(const Answer& answer, const Callback& callback = nullptr);

    // Back to the start: no game, no user, nothing in flight (answers still on their way are dropped).
    static void reset();

private:
    struct Route {
        bool verifyAuth = false;
        bool getImage = false;
    };
    static void send(const std::string& url, const Callback& callback, Route route);
    static void answer(uint64_t id, bool ok, const std::string& text);
    static std::string idURL(const std::string& name, const std::string& token);
    static void fetchTrophyRouted(int32_t dataType, const Callback& callback, Route route);
    static void fetchUserRouted(std::optional<int32_t> userID, const std::optional<std::string>& userName,
                                const std::optional<std::vector<int32_t>>& userIDs, const Callback& callback,
                                Route route);
    static void dataRequest(const std::string& path, const std::string& query, bool user,
                            const Callback& callback);

    static int32_t _gameID;
    static std::string _privateKey;
    static std::optional<std::string> _userName;
    static std::optional<std::string> _userToken;
    static std::optional<std::string> _idURL;
    static bool _initialized;
};

}  // namespace flixel::addons::api
