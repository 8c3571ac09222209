/*
 * Gives registry access through numeric handles on top of the platform registry. openRegKey hands
 * out a number that stands for a root and subkey in a private table, and SetRegValue and
 * GetRegValue turn it back through keyOf until closeRegKey removes it. RegKeyExists and
 * GetRegValueText take a root directly and need no open key.
 */
#include "core/registryfunctions.h"

#include <map>
#include <optional>

#include "platform/registry/Registry.h"

namespace core {

namespace {

struct OpenKey {
    registry::Root root;
    std::string subKey;
};

// The table has no lock, so handles belong on one thread.
std::map<int32_t, OpenKey>& openKeys() {
    static std::map<int32_t, OpenKey> keys;
    return keys;
}

std::optional<registry::Root> rootOf(uint32_t handle) {
    switch (handle) {
        case 0x80000000u:
            return registry::Root::ClassesRoot;
        case 0x80000001u:
            return registry::Root::CurrentUser;
        case 0x80000002u:
            return registry::Root::LocalMachine;
        case 0x80000003u:
            return registry::Root::Users;
        default:
            return std::nullopt;
    }
}

// Root handles are tried first and give an empty subkey, so they work without being opened.
std::optional<OpenKey> keyOf(int32_t handle) {
    if (auto root = rootOf(static_cast<uint32_t>(handle))) {
        return OpenKey{*root, {}};
    }
    auto it = openKeys().find(handle);
    if (it == openKeys().end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace

bool RegKeyExists(const std::string& subKey, const runtime::Variant& root) {
    // The root handles are negative as 32-bit values (&H80000000), or large as doubles.
    const double handle = root.toDouble();
    // The range test comes before the casts, as converting a double that doesn't fit is undefined.
    // -2147483648 and 2147483648 both end up as 0x80000000.
    if (handle < -2147483648.0 || handle > 4294967295.0) {
        return false;
    }
    auto r = rootOf(static_cast<uint32_t>(static_cast<int64_t>(handle)));
    return r && registry::systemRegistry().keyExists(*r, subKey);
}

int32_t openRegKey(uint32_t root, const std::string& subKey, bool create) {
    auto r = rootOf(root);
    if (!r) {
        return 0;
    }
    auto& reg = registry::systemRegistry();
    // An existing key is opened whether or not `create` is set; creation is tried only for a
    // missing one.
    if (!reg.keyExists(*r, subKey) && (!create || !reg.createKey(*r, subKey))) {
        return 0;
    }
    // Each call takes a new number, even for the same key, so closing one handle leaves the others
    // usable. Zero is kept for failure.
    static int32_t next = 0x100;
    const int32_t handle = next++;
    openKeys()[handle] = {*r, subKey};
    return handle;
}

void closeRegKey(int32_t key) {
    // An unknown handle, or a root handle, erases nothing.
    openKeys().erase(key);
}

int32_t SetRegValue(int32_t key, const std::string& name, int32_t& type, const runtime::Variant& value) {
    auto k = keyOf(key);
    if (!k) {
        return kRegInvalidHandle;
    }
    registry::Value v;
    if (type == registry::REG_SZ) {
        v = registry::Value::text(value.toString());
    } else if (type == registry::REG_DWORD) {
        v = registry::Value::dword(static_cast<uint32_t>(value.toLong()));
    } else {
        return kRegSuccess;
    }
    // Any refused write is reported as access denied, whatever its cause.
    return registry::systemRegistry().setValue(k->root, k->subKey, name, v) ? kRegSuccess : kRegAccessDenied;
}

int32_t GetRegValue(int32_t key, const std::string& name, runtime::Variant& result) {
    auto k = keyOf(key);
    if (!k) {
        return kRegInvalidHandle;
    }
    auto v = registry::systemRegistry().getValue(k->root, k->subKey, name);
    if (!v) {
        return kRegFileNotFound;
    }
    if (v->type == registry::REG_SZ) {
        result = v->asText().value_or(std::string());
        return kRegSuccess;
    }
    if (v->type == registry::REG_DWORD) {
        auto d = v->asDword();
        if (d) {
            result = static_cast<int32_t>(*d);
        }
        return kRegSuccess;
    }
    return -1;
}

std::string GetRegValueText(uint32_t root, const std::string& subKey, const std::string& name) {
    constexpr size_t kBufferSize = 2048;
    auto r = rootOf(root);
    if (!r) {
        return "Not Found";
    }
    auto v = registry::systemRegistry().getValue(*r, subKey, name);
    // Data of more than 2048 bytes counts as unreadable, like a missing value.
    if (!v || v->data.size() > kBufferSize) {
        return "Not Found";
    }
    if (v->type == registry::REG_DWORD) {
        // The bytes are joined lowest first: 05 00 00 00 gives 5, which is then padded to "005".
        uint32_t n = 0;
        for (size_t i = 0; i < v->data.size() && i < 4; ++i) {
            n |= static_cast<uint32_t>(v->data[i]) << (8 * i);
        }
        std::string text = std::to_string(n);
        return text.size() < 3 ? std::string(3 - text.size(), '0') + text : text;
    }
    if (v->type == registry::REG_BINARY) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (uint8_t b : v->data) {
            // High half first: the byte 0xA3 becomes "A3".
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
        return out;
    }
    // Empty data must return here, since end() - 1 below needs at least one byte.
    if (v->data.empty()) {
        return {};
    }
    return std::string(v->data.begin(), v->data.end() - 1);
}

}  // namespace core
