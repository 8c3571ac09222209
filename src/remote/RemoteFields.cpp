#include "remote/RemoteFields.h"

#include "platform/irdev/X10Remote.h"

namespace remote {

RemoteFields::RemoteFields() = default;
RemoteFields::~RemoteFields() = default;

}  // namespace remote
