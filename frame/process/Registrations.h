// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// What is registered with one of the process's hooks, each entry for as long as
// its registration lives; the one registered last comes first. The hook keeps
// this behind its own lock.
template <class Value>
class Registrations {
public:
    std::uint64_t Add(Value value)
    {
        const std::uint64_t id = nextId_++;
        entries_.emplace_back(id, std::move(value));
        return id;
    }

    void Remove(std::uint64_t id)
    {
        std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
    }

    bool Empty() const { return entries_.empty(); }
    const Value& Newest() const { return entries_.back().second; }

    // Asks each entry, the newest first, until one answers true.
    template <class Ask>
    bool AnyNewestFirst(Ask&& ask) const
    {
        return std::any_of(entries_.rbegin(), entries_.rend(), [&ask](const auto& entry) { return ask(entry.second); });
    }

private:
    std::vector<std::pair<std::uint64_t, Value>> entries_;
    std::uint64_t nextId_ = 1;
};

// Holds a value registered with Hook for as long as this object lives, so that
// registrations end in any order and none outlives its holder. Hook gives
// Add(Value) and Remove(id), both static.
template <class Hook>
class Registration {
public:
    explicit Registration(typename Hook::Value value) : id_(Hook::Add(std::move(value))) {}
    ~Registration() { Hook::Remove(id_); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    std::uint64_t id_;
};
