/*
 * Work items live in items by name; enumWorkItems copies their names, each with ".job" added, into
 * an Enumerator that hands them out in batches. activate and newWorkItem give a Task that holds
 * its own copy of the Item, so its setters change only that copy until save writes it back under
 * the task's name, and a Task dropped unsaved leaves items as they were. Every scriptable step
 * first asks fails, which sets the answered code and says whether to stop, so a scripted failure
 * changes nothing. Enumerators and tasks keep a reference to the scheduler and must not outlive
 * it.
 */
#pragma once
// A task scheduler in memory that can fail any step on request and writes down the batch sizes it
// was asked for; installed for its lifetime.
#include <map>
#include <string>
#include <vector>

#include "platform/ports/TaskScheduler.h"

namespace qmx {

class RecordingTaskScheduler : public TaskScheduler {
public:
    struct Item {
        wstring application;
        wstring parameters;
        wstring account;
        std::vector<TASK_TRIGGER> triggers;
    };

    RecordingTaskScheduler() : scope_(*this) {}

    // Saved items by name (without ".job").
    std::map<wstring, Item> items;
    // Steps that fail, with the code they answer: "enum", "next", "activate", "newWorkItem",
    // "delete", "setAccountInformation", "createTrigger", "setTrigger", "getTrigger",
    // "queryPersistFile", "save".
    std::map<std::string, HRESULT> failures;
    // The count of every next() call, in order.
    std::vector<std::uint32_t> batches;

    // The names are copied now, so items saved or deleted later don't appear; std::map keeps them
    // sorted by name.
    std::unique_ptr<WorkItemEnumerator> enumWorkItems(HRESULT& result) override {
        if (fails("enum", result)) return nullptr;
        std::vector<wstring> names;
        for (const auto& [name, item] : items) names.push_back(name + u".job");
        return std::make_unique<Enumerator>(*this, std::move(names));
    }
    // A scripted "activate" failure comes before the lookup; an unknown name answers
    // ERROR_FILE_NOT_FOUND.
    std::unique_ptr<WorkItem> activate(wstring_view name, HRESULT& result) override {
        if (fails("activate", result)) return nullptr;
        auto it = items.find(wstring(name));
        if (it == items.end()) {
            result = hresultFromWin32(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        return std::make_unique<Task>(*this, wstring(name), it->second);
    }
    // A name already saved is refused with ERROR_FILE_EXISTS; the new Task starts from an empty
    // Item.
    std::unique_ptr<WorkItem> newWorkItem(wstring_view name, HRESULT& result) override {
        if (fails("newWorkItem", result)) return nullptr;
        if (items.count(wstring(name))) {
            result = hresultFromWin32(ERROR_FILE_EXISTS);
            return nullptr;
        }
        return std::make_unique<Task>(*this, wstring(name), Item{});
    }
    HRESULT deleteWorkItem(wstring_view name) override {
        HRESULT result = S_OK;
        if (fails("delete", result)) return result;
        return items.erase(wstring(name)) ? S_OK : hresultFromWin32(ERROR_FILE_NOT_FOUND);
    }

private:
    // Always writes result: the scripted code for step, or S_OK when none is scripted.
    bool fails(const std::string& step, HRESULT& result) {
        auto it = failures.find(step);
        result = it == failures.end() ? S_OK : it->second;
        return it != failures.end();
    }

    class Enumerator : public WorkItemEnumerator {
    public:
        Enumerator(RecordingTaskScheduler& s, std::vector<wstring> names) : s_(s), names_(std::move(names)) {}
        // The count is logged before the failure check, so batches also lists failed calls, and
        // names is cleared first, so a failed call leaves it empty.
        HRESULT next(std::uint32_t count, std::vector<wstring>& names) override {
            s_.batches.push_back(count);
            names.clear();
            HRESULT result = S_OK;
            if (s_.fails("next", result)) return result;
            while (names.size() < count && at_ < names_.size()) names.push_back(names_[at_++]);
            // A short batch answers S_FALSE: three names asked for in batches of 2 give S_OK with
            // two, then S_FALSE with one, then S_FALSE with none.
            return names.size() == count ? S_OK : S_FALSE;
        }

    private:
        RecordingTaskScheduler& s_;
        std::vector<wstring> names_;
        std::size_t at_ = 0;
    };

    class Task : public WorkItem {
    public:
        Task(RecordingTaskScheduler& s, wstring name, Item item) : s_(s), name_(std::move(name)), item_(std::move(item)) {}
        // The string setters and getters never fail; only setAccountInformation has a scripted
        // failure.
        HRESULT setApplicationName(wstring_view path) override { return assign(item_.application, path); }
        HRESULT getApplicationName(wstring& path) override { return fetch(item_.application, path); }
        HRESULT setParameters(wstring_view parameters) override { return assign(item_.parameters, parameters); }
        HRESULT getParameters(wstring& parameters) override { return fetch(item_.parameters, parameters); }
        HRESULT setAccountInformation(wstring_view account, const char16_t*) override {
            HRESULT result = S_OK;
            return s_.fails("setAccountInformation", result) ? result : assign(item_.account, account);
        }
        HRESULT getAccountInformation(wstring& account) override { return fetch(item_.account, account); }
        HRESULT getTriggerCount(std::uint16_t& count) override {
            count = static_cast<std::uint16_t>(item_.triggers.size());
            return S_OK;
        }
        // The new trigger is appended empty and its index is the old count, e.g. 0 on a task
        // without triggers.
        HRESULT createTrigger(std::uint16_t& index) override {
            HRESULT result = S_OK;
            if (s_.fails("createTrigger", result)) return result;
            index = static_cast<std::uint16_t>(item_.triggers.size());
            item_.triggers.push_back(TASK_TRIGGER{});
            return S_OK;
        }
        HRESULT setTrigger(std::uint16_t index, const TASK_TRIGGER& trigger) override {
            HRESULT result = S_OK;
            if (s_.fails("setTrigger", result)) return result;
            if (index >= item_.triggers.size()) return E_INVALIDARG;
            item_.triggers[index] = trigger;
            return S_OK;
        }
        HRESULT getTrigger(std::uint16_t index, TASK_TRIGGER& trigger) override {
            HRESULT result = S_OK;
            if (s_.fails("getTrigger", result)) return result;
            if (index >= item_.triggers.size()) return E_INVALIDARG;
            trigger = item_.triggers[index];
            return S_OK;
        }
        HRESULT queryPersistFile() override {
            HRESULT result = S_OK;
            return s_.fails("queryPersistFile", result) ? result : S_OK;
        }
        // Replaces any earlier save of this name; later changes through this Task need another
        // save.
        HRESULT save() override {
            HRESULT result = S_OK;
            if (s_.fails("save", result)) return result;
            s_.items[name_] = item_;
            return S_OK;
        }

    private:
        static HRESULT assign(wstring& field, wstring_view value) {
            field = value;
            return S_OK;
        }
        static HRESULT fetch(const wstring& field, wstring& value) {
            value = field;
            return S_OK;
        }
        RecordingTaskScheduler& s_;
        wstring name_;
        Item item_;
    };

    ScopedAdapter<TaskScheduler> scope_;
};

}  // namespace qmx
