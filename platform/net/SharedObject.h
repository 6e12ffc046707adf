#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
// of the file as it was is kept aside (".corrupt"). A store file is at most MAX_FILE_BYTES (a
// larger one is not read), and its values may take at most MAX_VALUE_BYTES as the JSON reader
// counts them: a file past that, or with one member the whole reader refuses (nested too deep, no
// JSON), is read member by member, smallest first, within the budget, and the members that grew
// past it or cannot be read are left out, named in a log line (a copy kept aside).
// Reading and writing agree on what fits, measured in the text the writer makes: a
// record that would not fit (read from a denser file, or grown during a run) loses its largest
// top-level members until it does, with a log line naming them, so the settings, binds and scores
// beside them are still written. Temporary files that killed writers of this store left
// (removeStaleTemporaries) are removed when the store is read.
class SharedObject {
public:
    // Far above any real store.
    static constexpr size_t MAX_FILE_BYTES = size_t(32) << 20;
    // What a store's values may take as the JSON reader counts them; a real store's take about as
    // much as its text (an autosave's text one byte a byte).
    static constexpr size_t MAX_VALUE_BYTES = 4 * MAX_FILE_BYTES;
    // The most the reader counts for a byte of the text the writer makes (its densest shapes, an
    // array of empty records or arrays, take less): a text up to MAX_VALUE_BYTES / this is read
    // within the value budget whatever it holds, and only a larger one is checked by reading.
    static constexpr size_t MOST_VALUE_BYTES_PER_BYTE = 16;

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
    // cannot be written.
    SharedObjectFlushStatus flush(int32_t minDiskSpace = 0);
    // Encodes the record now and writes it on a worker thread, through the same temporary name,
    // fsync and rename; a failed write is logged. Asked again while that write runs, it does not
    // wait: the worker writes the newest text next (a text asked for before and not started yet is
    // left out). Every flush, clear and the exit pass wait for the writes first.
    void flushLater();
    // A write with a step on each side, in this order on the store's one writer (on the worker
    // when `later`, else before it returns): `before` (when it answers false, nothing more is
    // written), the store, then `after`, only once the store's file is on disk. Steps run with no
    // lock held and touch no store; the first waits for the writes asked for earlier.
    using WriteStep = std::function<bool()>;
    void flushWithSteps(bool later, WriteStep before, std::function<void()> after);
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
    // Removes the temporary files writeFile left ("<file>.tmp<pid>") for the store file `path`
    // and the files kept beside it under its name ("<stem>.<...>"), when their writer process is
    // gone; one still being written stays. Returns how many went.
    static size_t removeStaleTemporaries(const std::string& path);

    // Tests stop a write at a point of their choosing here (by throwing from it), as a kill would:
    // called with the path and "temporary" once the temporary file is complete, "renamed" once it
    // has become the file. Null in the game.
    static std::function<void(const std::string& path, const char* stage)> writeHook;

    SharedObject() = default;
    ~SharedObject();
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

private:
    void load();
    // encode(data), after dropping the largest top-level members while the text would not be
    // read back (past MAX_FILE_BYTES, or with checkValues the value budget), named in a log line.
    std::string encodeForWrite(bool checkValues = true);
    // Starts the worker on a text (with the steps of its write), or queues the text for it.
    void writeLater(std::string text, WriteStep before, std::function<void()> after);

    std::string _filePath;
    std::thread _writer;
    // The text flushLater asked for while the worker was writing, and whether it still writes.
    std::mutex _laterMutex;
    std::optional<std::string> _queued;
    // The steps of the write the worker does first (none for the texts queued after it).
    WriteStep _before;
    std::function<void()> _after;
    bool _writing = false;
    // Cleared and not written since: the exit pass leaves the deleted file deleted.
    bool _cleared = false;
};

}  // namespace platform
