#pragma once
#include <memory>
#include <utility>

namespace vantrel {

// The process-wide instance of a service that front ends replace: made by the default factory
// on first use, until something else is installed.
template <typename Service>
class InstalledService {
public:
    using Factory = std::unique_ptr<Service> (*)();

    explicit InstalledService(Factory makeDefault) : makeDefault_(makeDefault) {}

    Service& Current() {
        if (!service_) service_ = makeDefault_();
        return *service_;
    }

    // Installs service (nullptr brings back the default on next use); hands back the old one.
    std::unique_ptr<Service> Install(std::unique_ptr<Service> service) { return std::exchange(service_, std::move(service)); }

private:
    Factory makeDefault_;
    std::unique_ptr<Service> service_;
};

}  // namespace vantrel
