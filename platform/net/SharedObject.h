#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Dynamic.h"

namespace platform {

enum class SharedObjectFlushStatus { FLUSHED = 0, PENDING = 1 };

// A named store of values on the local machine. Stores live in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) under <company>/<file> of the application record; the
// local path and the name pick a file inside that folder and can never leave it.
//
// The record is written as tagged JSON, so every value comes back as the kind it was stored as
// (an integral float stays a float, NaN and infinities survive, floats are exact). A write goes to
// a temporary file that is renamed over the old one. A store file that cannot be read gives an
// empty record and a log line, and is renamed aside rather than overwritten. A readable file with
// some unreadable values (a wrong tag, an integer out of range) keeps every value it can read and
// leaves the others out, so their readers take their defaults: one log line names them, and a copy
// of the file as it was is kept aside (".corrupt"). A store file is at most MAX_FILE_BYTES: a
// larger one is not read, and a record that would make one is not written (the file written
// before stays, and a log line says so), so a write never costs what the store held.
class SharedObject {
public:
    // Far above any real store.
    static constexpr size_t MAX_FILE_BYTES = size_t(32) << 20;

    // Who the application is; start-up fills it in before the first store is opened.
    struct ApplicationRecord {
        std::string company = "marrodev";
        std::string file = "Vs Quillon";
    };
    static ApplicationRecord& applicationRecord();

    // The same store object for the same (localPath, name) pair during a run; the first request
    // reads the last record written for the pair. Raises platform::Error "Error #2134: Cannot create
    // SharedObject." for names that are empty or hold one of  ~%&\;:"',<>?#  (or a space), and for
    // names or paths that would lead out of the store folder.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  const std::optional<std::string>& localPath = std::nullopt,
                                                  bool secure = false);

    // Writes every store opened in this run (also done once at normal exit).
    static void flushAll();
    // Forgets the opened stores without writing them; the next getLocal reads the file again.
    static void forgetAll();
    // The folder holding the stores of this application.
    static std::string storeRoot();

    // The store's record (a record value, shared by reference).
    Dynamic data;

    // Encodes and writes the record; FLUSHED when written. Raises platform::Error when the file
    // cannot be written or the record is too large to be read back (nothing is written then).
    SharedObjectFlushStatus flush(int32_t minDiskSpace = 0);
    // Encodes the record now and writes it on a worker thread, through the same temporary name,
    // fsync and rename; a failed write is logged. Asked again while that write runs, it does not
    // wait: the worker writes the newest text next (a text asked for before and not started yet is
    // left out). Every flush, clear and the exit pass wait for the writes first. Raises
    // platform::Error, writing nothing, for a record too large to read back.
    void flushLater();
    // Waits for the write flushLater started, if any.
    void waitForWrite();
    // Gives the store a new empty record and deletes its file.
    void clear();

    const std::string& get_filePath() const { return _filePath; }

    // The encoding, exposed for tests: a tagged JSON text, and back (raises platform::Error).
    static std::string encode(const Dynamic& value);
    static Dynamic decode(const std::string& text);

    // Writes a whole file as a store is written: a temporary name of this process's own, fsync,
    // then a rename over the old file, so a reader meets the old text or the new, never a part.
    // Raises platform::Error when it cannot.
    static void writeFile(const std::string& path, const std::string& text);

    SharedObject() = default;
    ~SharedObject();
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

private:
    void load();
    // encode(data), or a log line and platform::Error when the text is past MAX_FILE_BYTES.
    std::string encodeForWrite();

    std::string _filePath;
    std::thread _writer;
    // The text flushLater asked for while the worker was writing, and whether it still writes.
    std::mutex _laterMutex;
    std::optional<std::string> _queued;
    bool _writing = false;
    // Cleared and not written since: the exit pass leaves the deleted file deleted.
    bool _cleared = false;
};

}  // namespace platform
