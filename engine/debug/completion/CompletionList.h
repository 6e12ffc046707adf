#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class KeyboardEvent;
}

namespace flixel::system::debug::completion {

class CompletionListEntry;
class CompletionListScrollBar;

// The pop-up list of names offered for completion. The filter narrows the candidates without
// regard to case and ranks them with it: names that start with the filter, then names that start
// with it after leading underscores, then the rest, shorter names first within a rank. Up and Down
// move the selection, Enter accepts it and Escape closes the list.
class CompletionList : public platform::Sprite {
public:
    using Item = std::optional<std::string>;

    std::function<void(const Item&)> completed;
    std::function<void(const Item&)> selectionChanged;
    std::function<void()> closed;

    std::optional<std::vector<std::string>> items;
    std::vector<std::shared_ptr<CompletionListEntry>> entries;
    std::optional<std::vector<std::string>> originalItems;
    int32_t selectedIndex = 0;
    int32_t lowerVisibleIndex = 0;
    int32_t upperVisibleIndex = 0;
    std::shared_ptr<CompletionListScrollBar> scrollBar;
    int32_t actualHeight = 0;

    explicit CompletionList(int32_t capacity);
    ~CompletionList() override;

    void show(double x, std::vector<std::string> items);
    // Places the list with its bottom edge at y.
    void setY(double y);
    void close();

    const std::optional<std::string>& get_filter() const { return _filter; }
    std::optional<std::string> set_filter(std::optional<std::string> value);

    void onKeyDown(const platform::KeyboardEvent& event);

    std::vector<std::string> filterItems(const std::optional<std::string>& filter) const;
    static std::vector<std::string>& sortItems(std::vector<std::string>& items, const std::string& filter);
    static int32_t startsWithExt(const std::string& s, const std::string& start);
    void setItems(const std::optional<std::vector<std::string>>& items);
    void updateIndices(int32_t modifier);
    int32_t bound(int32_t value) const;
    void updateEntries();
    void updateLabels();
    void updateSelectedItem();

private:
    void createPopupEntries(int32_t amount);
    void createScrollBar();
    int32_t itemCount() const { return items ? static_cast<int32_t>(items->size()) : 0; }
    Item itemAt(int32_t index) const;

    std::optional<std::string> _filter;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    uint64_t _keyListener = 0;
};

}  // namespace flixel::system::debug::completion
