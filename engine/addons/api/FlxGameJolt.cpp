/*
 * Talks to the game service over https: builds the query, signs it, sends it and hands the parsed
 * answer to a callback. The operations share static state, so there is one game and one user at a
 * time. init stores the game id and key, a confirmed authentication unlocks the calls tied to a
 * user, and reset returns to the start. Each call goes through send, which files the callback
 * under a serial number, and answer picks it up again and routes it as plain data, as an
 * authentication or as the first half of an image fetch.
 */
#include "engine/addons/api/FlxGameJolt.h"

#include <cctype>

#include "platform/Error.h"
#include "platform/Number.h"
#include "platform/Trace.h"
#include "platform/app/System.h"
#include "platform/display/BitmapData.h"
#include "platform/net/Digest.h"
#include "platform/net/HttpRequest.h"

namespace flixel::addons::api {

// Empty until the program sets it, and send refuses to work without it. Paths such as
// "users/auth/" are appended directly, so the value has to end with a slash.
std::string FlxGameJolt::URL_API;
int32_t FlxGameJolt::timeoutMs = 10000;
// 64 shifted left by 10 is 65536 bytes, the limit for text answers. Images have their own, larger
// limit below.
size_t FlxGameJolt::maxAnswerBytes = size_t(64) << 10;
// 2 shifted left by 20 is 2097152 bytes, used by retrieveImage for the second request alone.
size_t FlxGameJolt::maxImageBytes = size_t(2) << 20;
std::string FlxGameJolt::caBundle = platform::HttpRequest::kDefaultCaBundle;
std::string FlxGameJolt::tlsName;
// encryptURL tests for HASH_SHA1 only, so any other value here means MD5.
int32_t FlxGameJolt::hashType = FlxGameJolt::HASH_MD5;
// 0 stands for "not set": get_gameInit needs a nonzero id together with a key that is not empty.
int32_t FlxGameJolt::_gameID = 0;
std::string FlxGameJolt::_privateKey;
// Name and token are stored when an authentication is sent, before the service has confirmed them,
// and are dropped if it refuses. Their being set therefore proves nothing; _initialized does.
std::optional<std::string> FlxGameJolt::_userName;
std::optional<std::string> FlxGameJolt::_userToken;
// The game id, name and token as a ready piece of query, already percent-encoded. It must be
// rebuilt whenever the name or token changes, as authUser and resetUser do, because later calls
// append it as it stands.
std::optional<std::string> FlxGameJolt::_idURL;
bool FlxGameJolt::_initialized = false;

namespace {

// The requests in flight, each with its own callback and routing, by serial number.
struct Pending {
    // Copied from the caller and kept until the answer arrives. The two flags decide which type of
    // reply it gets: a bitmap, a bool or the parsed map.
    FlxGameJolt::Callback callback;
    bool verifyAuth = false;
    bool getImage = false;
};

struct State {
    std::map<uint64_t, Pending> pending;
    // reset does not rewind this number. A late answer to a request from before a reset thus
    // carries an id that no newer request can have, and finds nothing.
    uint64_t nextId = 1;
    uint64_t generation = 0;  // grows with every reset, so images fetched before one are dropped
    // Keeps the trace about a missing or unfit endpoint to one line until the next reset, however
    // many calls are made.
    bool toldInert = false;
};

// A static inside the function is built at first use, so it is ready even if another static object
// calls in during start-up.
State& state() {
    static State s;
    return s;
}

bool startsWithHttps(const std::string& url) {
    static const char scheme[] = "https://";
    if (url.size() < sizeof scheme - 1) return false;
    for (size_t i = 0; i < sizeof scheme - 1; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// Callbacks are optional throughout; an empty std::function would throw when called, so all
// replies go through this check.
void call(const FlxGameJolt::Callback& callback, const FlxGameJolt::Reply& reply) {
    if (callback) callback(reply);
}

// Every "key=value" argument of the command line, split at each "=".
std::vector<std::vector<std::string>> argumentPairs() {
    // "gjapi_token=abc" gives {"gjapi_token", "abc"}, "-v" gives {"-v"} and "a=" gives {"a", ""}.
    // Each inner list has at least one entry, which is why callers read parts[0] without a check
    // but must test the size before parts[1].
    std::vector<std::vector<std::string>> out;
    for (const std::string& arg : platform::System::arguments()) {
        std::vector<std::string> parts;
        size_t from = 0;
        for (;;) {
            const size_t eq = arg.find('=', from);
            parts.push_back(arg.substr(from, eq == std::string::npos ? std::string::npos : eq - from));
            if (eq == std::string::npos) break;
            from = eq + 1;
        }
        out.push_back(std::move(parts));
    }
    return out;
}

}  // namespace

// ---- state ----

bool FlxGameJolt::get_gameInit() {
    return _gameID != 0 && !_privateKey.empty();
}

bool FlxGameJolt::get_authenticated() {
    return get_gameInit() && _initialized;
}

std::string FlxGameJolt::get_username() {
    // The name is shown only after the service has confirmed it; before that, callers get the
    // placeholder text and not an empty string.
    if (_initialized && _userName && !_userName->empty()) return *_userName;
    return "No user";
}

std::string FlxGameJolt::get_usertoken() {
    if (_initialized && _userToken && !_userToken->empty()) return *_userToken;
    return "No token";
}

bool FlxGameJolt::get_isQuickPlay() {
    bool name = false, token = false;
    for (const auto& parts : argumentPairs()) {
        if (parts[0] == "gjapi_username") name = true;
        if (parts[0] == "gjapi_token") token = true;
    }
    return name && token;
}

bool FlxGameJolt::get_verifyAuth() {
    // The flag is not stored anywhere but derived from the requests in flight, so it drops by
    // itself when the last authentication is answered or a reset clears the list.
    for (const auto& [id, p] : state().pending)
        if (p.verifyAuth) return true;
    return false;
}

bool FlxGameJolt::get_getImage() {
    for (const auto& [id, p] : state().pending)
        if (p.getImage) return true;
    return false;
}

void FlxGameJolt::reset() {
    URL_API.clear();
    timeoutMs = 10000;
    maxAnswerBytes = size_t(64) << 10;
    maxImageBytes = size_t(2) << 20;
    caBundle = platform::HttpRequest::kDefaultCaBundle;
    tlsName.clear();
    hashType = HASH_MD5;
    _gameID = 0;
    _privateKey.clear();
    _userName.reset();
    _userToken.reset();
    _idURL.reset();
    _initialized = false;
    // The transfers themselves keep running. With their entries gone, answer finds no match and
    // their callbacks are not run.
    state().pending.clear();
    state().toldInert = false;
    ++state().generation;
}

// ---- text ----

std::string FlxGameJolt::encode(const std::string& text) {
    // Letters, digits and - . _ ~ stay as they are, and every other byte becomes % and two hex
    // digits: a space (0x20) gives "%20". UTF-8 text is handled byte by byte, so "é" (C3 A9) gives
    // "%C3%A9".
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes are read as unsigned, because isalnum is undefined for negative values and the
    // shift below must yield an index from 0 to 15.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

std::string FlxGameJolt::encryptURL(const std::string& url) {
    // The key goes into the hashed text only and never into the address that is sent. The hash
    // covers the url exactly as passed, so nothing but the signature may be added to it
    // afterwards.
    const std::string text = url + _privateKey;
    return hashType == HASH_SHA1 ? platform::Digest::sha1Hex(text) : platform::Digest::md5Hex(text);
}

FlxGameJolt::Answer FlxGameJolt::parseData(const std::string& text) {
    Answer map;
    size_t from = 0;
    for (;;) {
        // Lines are separated by the carriage return; the line feed after it lands at the start of
        // the next piece and is dropped there with tabs and quotes. So success:"true" becomes the
        // key success with the value true.
        const size_t cr = text.find('\r', from);
        std::string piece;
        for (size_t i = from; i < (cr == std::string::npos ? text.size() : cr); ++i) {
            const char c = text[i];
            if (c != '\r' && c != '\n' && c != '\t' && c != '"') piece.push_back(c);
        }
        // Pieces of one character or none are skipped, which covers the empty rest after a final
        // line break.
        if (piece.size() > 1) {
            const size_t colon = piece.find(':');
            if (colon == std::string::npos)
                map[""] = piece;
            else
                map[piece.substr(0, colon)] = piece.substr(colon + 1);
        }
        if (cr == std::string::npos) break;
        from = cr + 1;
    }
    return map;
}

std::string FlxGameJolt::idURL(const std::string& name, const std::string& token) {
    return std::string(URL_GAME_ID) + std::to_string(_gameID) + URL_USER_NAME + encode(name) +
           URL_USER_TOKEN + encode(token);
}

// ---- sending and answers ----

void FlxGameJolt::sendLoaderRequest(const std::string& url, const Callback& callback) {
    // An empty Route sets neither flag, so the callback receives the parsed map.
    send(url, callback, Route{});
}

void FlxGameJolt::send(const std::string& url, const Callback& callback, Route route) {
    State& s = state();
    // The endpoint carries the player's token: without a verified https endpoint nothing goes out.
    if (!startsWithHttps(URL_API)) {
        if (!s.toldInert) {
            s.toldInert = true;
            TRACE(URL_API.empty() ? "game service: no endpoint set, nothing is sent"
                                  : "game service: the endpoint is not an https address, nothing is sent");
        }
        return;
    }
    const uint64_t id = s.nextId++;
    // Filed before the request is started, so that answer finds the entry even if the request
    // completes at once.
    s.pending[id] = Pending{callback, route.verifyAuth, route.getImage};
    platform::HttpRequest request(url + "&signature=" + encryptURL(url));
    request.method = "POST";
    request.timeoutMs = timeoutMs;
    request.maxBytes = maxAnswerBytes;
    request.caBundle = caBundle;
    request.tlsName = tlsName;
    // The lambda captures just the id and not the callback. That makes the pending list the single
    // owner, and clearing it is enough to silence a request.
    platform::HttpRequest::load(request).onComplete([id](const platform::HttpRequest::Result& r) {
        if (!r.ok) {
            TRACE("game service: request failed: " + r.error);
            answer(id, false, "");
        } else if (r.oversized) {
            TRACE("game service: answer refused, over " + std::to_string(maxAnswerBytes) + " bytes");
            answer(id, false, "");
        } else {
            answer(id, true, r.body);
        }
    });
}

void FlxGameJolt::answer(uint64_t id, bool ok, const std::string& text) {
    State& s = state();
    const auto it = s.pending.find(id);
    if (it == s.pending.end()) return;  // sent before a reset
    // The entry is taken out and erased before any callback runs. A callback may therefore send
    // new requests or call reset, both of which change the map, without touching something still
    // in use here.
    const Pending p = std::move(it->second);
    s.pending.erase(it);
    if (!ok) {
        // A failure answers as a refusal of its kind, so no caller waits for ever.
        if (p.getImage) {
            call(p.callback, std::shared_ptr<platform::BitmapData>());
        } else if (p.verifyAuth) {
            // Dropping both also lets authUser try again, since it turns away a call while a name
            // and token are stored.
            _userName.reset();
            _userToken.reset();
            call(p.callback, false);
        } else {
            call(p.callback, Answer{});
        }
        return;
    }
    if (text.empty()) return;
    const Answer map = parseData(text);
    if (p.getImage)
        retrieveImage(map, p.callback);
    else if (p.verifyAuth)
        verifyAuthentication(map, p.callback);
    else
        call(p.callback, map);
}

void FlxGameJolt::verifyAuthentication(const Answer& answer, const Callback& callback) {
    // parseData has already removed the quotes, so the comparison is with the bare word true. A
    // missing entry counts as a refusal.
    const auto it = answer.find("success");
    if (it != answer.end() && it->second == "true") {
        _initialized = true;
    } else {
        _userName.reset();
        _userToken.reset();
    }
    call(callback, _initialized);
}

void FlxGameJolt::retrieveImage(const Answer& answer, const Callback& callback) {
    // A trophy answer is expected to carry image_url and a user answer avatar_url; the first is
    // preferred if both are there. With neither, the callback gets a null bitmap.
    auto it = answer.find("image_url");
    if (it == answer.end()) it = answer.find("avatar_url");
    if (it == answer.end()) {
        call(callback, std::shared_ptr<platform::BitmapData>());
        return;
    }
    const std::string url = it->second;
    // The address comes out of the answer, not from URL_API, so the scheme has to be checked again
    // here.
    if (!startsWithHttps(url)) {
        TRACE("game service: image address refused, not https: " + url);
        call(callback, std::shared_ptr<platform::BitmapData>());
        return;
    }
    platform::HttpRequest request(url);
    request.timeoutMs = timeoutMs;
    request.maxBytes = maxImageBytes;
    request.caBundle = caBundle;
    request.tlsName = tlsName;
    // The image transfer has no entry in the pending list, so it remembers the generation instead.
    // A reset in between raises the number and the finished image is dropped without a callback.
    const uint64_t generation = state().generation;
    platform::HttpRequest::load(request).onComplete(
        [callback, url, generation](const platform::HttpRequest::Result& r) {
            if (generation != state().generation) return;
            std::shared_ptr<platform::BitmapData> image;
            if (!r.ok) {
                TRACE("game service: image " + url + ": " + r.error);
            } else if (r.oversized) {
                TRACE("game service: image " + url + " refused, over " + std::to_string(maxImageBytes) +
                      " bytes");
            } else {
                // Bytes that do not decode throw. Catching the error here leaves image null, so
                // the callback below still runs and learns of the failure.
                try {
                    image = platform::BitmapData::fromBytes(reinterpret_cast<const uint8_t*>(r.body.data()),
                                                            r.body.size(), url);
                } catch (const platform::Error& e) {
                    TRACE(std::string("game service: image refused: ") + e.what());
                }
            }
            call(callback, image);
        });
}

// ---- operations ----

void FlxGameJolt::init(int32_t gameID, const std::string& privateKey, bool autoAuth,
                       const std::optional<std::string>& userName,
                       const std::optional<std::string>& userToken, const Callback& callback) {
    // The first valid id and key stay in force, and later calls do nothing until reset. An id of 0
    // or an empty key does not count, so init may then be called again.
    if (get_gameInit()) return;
    _gameID = gameID;
    _privateKey = privateKey;
    if (!autoAuth) return;
    if (userName && userToken)
        authUser(userName, userToken, callback);
    else if (get_isQuickPlay())
        authUser(std::nullopt, std::nullopt, callback);
    else
        call(callback, false);
}

void FlxGameJolt::authUser(const std::optional<std::string>& userName,
                           const std::optional<std::string>& userToken, const Callback& callback) {
    // Needs the game set up first, and refuses while a name and token are stored, whether
    // confirmed or still waiting for an answer. Replacing a user is the task of resetUser.
    if (!get_gameInit() || (_userName && _userToken)) {
        call(callback, false);
        return;
    }
    if (userName && userToken) {
        _userName = userName;
        _userToken = userToken;
    } else {
        // Without a full pair from the caller, the command line is searched. If an argument occurs
        // twice the last one counts, and one without "=" clears the value.
        for (const auto& parts : argumentPairs()) {
            const std::optional<std::string> value =
                parts.size() > 1 ? std::optional<std::string>(parts[1]) : std::nullopt;
            if (parts[0] == "gjapi_username") _userName = value;
            if (parts[0] == "gjapi_token") _userToken = value;
        }
    }
    if (!_userName || !_userToken) return;
    _idURL = idURL(*_userName, *_userToken);
    send(URL_API + "users/auth/" + RETURN_TYPE + _idURL.value_or(""), callback, Route{true, false});
}

void FlxGameJolt::resetUser(const std::string& userName, const std::string& userToken,
                            const Callback& callback) {
    // Unlike authUser this overwrites the stored user without asking, then sends the same
    // authentication request.
    _userName = userName;
    _userToken = userToken;
    _idURL = idURL(userName, userToken);
    send(URL_API + "users/auth/" + RETURN_TYPE + _idURL.value_or(""), callback, Route{true, false});
}

void FlxGameJolt::fetchUser(std::optional<int32_t> userID, const std::optional<std::string>& userName,
                            const std::optional<std::vector<int32_t>>& userIDs, const Callback& callback) {
    fetchUserRouted(userID, userName, userIDs, callback, Route{});
}

void FlxGameJolt::fetchUserRouted(std::optional<int32_t> userID, const std::optional<std::string>& userName,
                                  const std::optional<std::vector<int32_t>>& userIDs,
                                  const Callback& callback, Route route) {
    std::string query = std::string(URL_GAME_ID) + std::to_string(_gameID);
    // The first usable selector wins: a nonzero id, then a name, then the list of ids. An id of 0
    // counts as not given, which fetchAvatarImage relies on.
    if (userID && *userID != 0) {
        query += "&user_id=" + std::to_string(*userID);
    } else if (userName && !userName->empty()) {
        query += URL_USER_NAME + encode(*userName);
    } else if (userIDs && !userIDs->empty()) {
        query += "&user_id=";
        // The comma goes before each id but the first, so {3, 5} gives "3,5".
        for (size_t i = 0; i < userIDs->size(); ++i) query += (i ? "," : "") + std::to_string((*userIDs)[i]);
    } else {
        return;
    }
    send(URL_API + "users/" + RETURN_TYPE + query, callback, route);
}

void FlxGameJolt::openSession(const Callback& callback) {
    if (!get_authenticated()) return;
    send(URL_API + "sessions/open/" + RETURN_TYPE + _idURL.value_or(""), callback, Route{});
}

void FlxGameJolt::pingSession(bool active, const Callback& callback) {
    if (!get_authenticated()) return;
    send(URL_API + "sessions/ping/" + RETURN_TYPE + _idURL.value_or("") +
             "&active=" + (active ? "active" : "idle"),
         callback, Route{});
}

void FlxGameJolt::closeSession(const Callback& callback) {
    if (!get_authenticated()) return;
    send(URL_API + "sessions/close/" + RETURN_TYPE + _idURL.value_or(""), callback, Route{});
}

void FlxGameJolt::fetchTrophy(int32_t dataType, const Callback& callback) {
    fetchTrophyRouted(dataType, callback, Route{});
}

void FlxGameJolt::fetchTrophyRouted(int32_t dataType, const Callback& callback, Route route) {
    if (!get_authenticated()) return;
    // dataType does double duty: the two constants filter by achieved or missing, 0 asks for both
    // with an empty filter, and any other number is sent as the id of one trophy.
    std::string query = _idURL.value_or("");
    if (dataType == TROPHIES_ACHIEVED)
        query += "&achieved=true";
    else if (dataType == TROPHIES_MISSING)
        query += "&achieved=false";
    else if (dataType == 0)
        query += "&achieved=";
    else
        query += "&trophy_id=" + std::to_string(dataType);
    send(URL_API + "trophies/" + RETURN_TYPE + query, callback, route);
}

void FlxGameJolt::addTrophy(int32_t trophyID, const Callback& callback) {
    if (!get_authenticated()) return;
    send(URL_API + "trophies/add-achieved/" + RETURN_TYPE + _idURL.value_or("") +
             "&trophy_id=" + std::to_string(trophyID),
         callback, Route{});
}

void FlxGameJolt::fetchScore(std::optional<int32_t> limit, const Callback& callback) {
    if (!get_gameInit()) return;
    std::string query = std::string(URL_GAME_ID) + std::to_string(_gameID);
    // A limit takes precedence over the signed-in user. With neither, ten scores are asked for.
    if (_initialized && !limit && _idURL)
        query += _idURL.value_or("");
    else if (limit)
        query += "&limit=" + std::to_string(*limit);
    else
        query += "&limit=10";
    send(URL_API + "scores/" + RETURN_TYPE + query, callback, Route{});
}

void FlxGameJolt::addScore(const std::string& score, double sort, std::optional<int32_t> tableID,
                           bool allowGuest, const std::optional<std::string>& guestName,
                           const std::optional<std::string>& extraData, const Callback& callback) {
    // A guest score needs the game alone, while a score without allowGuest needs a confirmed user.
    if (!get_gameInit() || !(get_authenticated() || allowGuest)) return;
    std::string query = std::string(URL_GAME_ID) + std::to_string(_gameID) + "&score=" + encode(score) +
                        "&sort=" + platform::formatFloat(sort);
    // A guest name is used whenever guests are allowed and one is given, even if a user is signed
    // in.
    if (allowGuest && guestName && !guestName->empty())
        query += "&guest=" + encode(*guestName);
    else
        query += std::string(URL_USER_NAME) + encode(_userName.value_or("")) + URL_USER_TOKEN +
                 encode(_userToken.value_or(""));
    if (extraData && !extraData->empty()) query += "&extra_data=" + encode(*extraData);
    if (tableID && *tableID != 0) query += "&table_id=" + std::to_string(*tableID);
    send(URL_API + "scores/add/" + RETURN_TYPE + query, callback, Route{});
}

void FlxGameJolt::getTables(const Callback& callback) {
    if (!get_gameInit()) return;
    send(URL_API + "scores/tables/" + RETURN_TYPE + URL_GAME_ID + std::to_string(_gameID), callback, Route{});
}

void FlxGameJolt::dataRequest(const std::string& path, const std::string& query, bool user,
                              const Callback& callback) {
    if (!get_gameInit() || (user && !get_authenticated())) return;
    // The owner part picks the store: _idURL names game and user, the other form the game alone.
    // The user store therefore needs a confirmed user, which the line above checks.
    const std::string owner = user ? _idURL.value_or("") : std::string(URL_GAME_ID) + std::to_string(_gameID);
    send(URL_API + path + RETURN_TYPE + query + owner, callback, Route{});
}

void FlxGameJolt::fetchData(const std::string& key, bool user, const Callback& callback) {
    dataRequest("data-store/", "&key=" + encode(key), user, callback);
}

void FlxGameJolt::setData(const std::string& key, const std::string& value, bool user,
                          const Callback& callback) {
    dataRequest("data-store/set/", "&key=" + encode(key) + "&data=" + encode(value), user, callback);
}

void FlxGameJolt::updateData(const std::string& key, const std::string& operation, const std::string& value,
                             bool user, const Callback& callback) {
    dataRequest("data-store/update/",
                "&key=" + encode(key) + "&operation=" + encode(operation) + "&value=" + encode(value), user,
                callback);
}

void FlxGameJolt::removeData(const std::string& key, bool user, const Callback& callback) {
    dataRequest("data-store/remove/", "&key=" + encode(key), user, callback);
}

void FlxGameJolt::getAllKeys(bool user, const Callback& callback) {
    dataRequest("data-store/get-keys/", "", user, callback);
}

void FlxGameJolt::fetchTrophyImage(int32_t trophyID, const Callback& callback) {
    if (!get_gameInit()) return;
    // The route marks the answer as the first step of an image fetch, so the callback gets a
    // bitmap and not the trophy's data. fetchTrophyRouted adds its own demand for a signed-in
    // user.
    fetchTrophyRouted(trophyID, callback, Route{false, true});
}

void FlxGameJolt::fetchAvatarImage(const Callback& callback) {
    if (!get_gameInit()) return;
    // The 0 is skipped as "no id", so the lookup goes by the stored name; without a name nothing
    // is sent.
    fetchUserRouted(0, _userName, std::nullopt, callback, Route{false, true});
}

}  // namespace flixel::addons::api
