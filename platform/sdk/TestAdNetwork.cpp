/*
 * Simulates an ad SDK on one clock and one queue of delayed callbacks. Requests look up or create
 * an ad unit in a map, move its state and queue an answer with After; Update advances the clock,
 * runs the answers that are due, and these change the unit and raise the events. A full-screen ad
 * goes from idle through loading, ready and showing back to idle, and one ad at a time holds the
 * screen. Banner units share a single strip and reload on a timer. Loads succeed only once
 * InitializeSdk has had its own answer.
 */
#include "platform/sdk/TestAdNetwork.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/TestAdBanner.h"
#include "platform/sdk/TestAdDebugScreen.h"
#include "platform/sdk/TestAdScreen.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {
namespace {

// The banner flag wins over the rewarded one; with both false the result is "INTER".
const char* FormatName(bool rewarded, bool banner) {
    return banner ? "BANNER" : rewarded ? "REWARDED" : "INTER";
}

bool Offline() { return Application::InternetReachability() == NetworkReachability::NotReachable; }

const AdError kOffline{AdErrorCode::NetworkError, "no internet connection"};

} // namespace

// Chance draws from this generator, so the seed fixes the number sequence behind injected failures
// and fills.
TestAdNetwork::TestAdNetwork(std::uint64_t seed) : _random(seed) {}

TestAdNetwork::~TestAdNetwork() {
    // Subscriptions go before the objects they listen to, so that tearing down a screen or the
    // strip cannot call back into a network being destroyed.
    _screenSubscriptions.clear();
    _bannerClick.Reset();
    if (_debugScreen) {
        Destroy(_debugScreen->gameObject());
    }
    // Only a host made by Host is destroyed here; one given through SetHost belongs to the caller.
    if (_ownsHost && _host) {
        Destroy(*_host);
    }
}

void TestAdNetwork::SetHost(GameObject* host) {
    _host = host;
    _ownsHost = false;
}

// Created on first need, in the persistent scene, so a network that never shows anything adds no
// object.
GameObject& TestAdNetwork::Host() {
    if (!_host) {
        GameObject& host = SceneManager::PersistentScene().CreateObject("TestAdNetwork");
        _host = &host;
        _ownsHost = true;
    }
    return *_host;
}

// Negative delays count as zero. The growing order number separates answers with the same due
// time, so they run in the order they were queued.
void TestAdNetwork::After(float seconds, std::function<void()> fn) {
    _pending.push_back({_clock + std::max(0.f, seconds), _nextOrder++, std::move(fn)});
}

// The ends are decided without a draw: 0 or less never happens, 1 or more always does, and neither
// advances the random sequence. Changing a setting from 1 to 0.9 therefore also shifts the draws
// that follow it.
bool TestAdNetwork::Chance(float p) {
    if (p <= 0.f) {
        return false;
    }
    if (p >= 1.f) {
        return true;
    }
    return Random::Unit(_random) < p;
}

void TestAdNetwork::Update(float unscaledDeltaTime) {
    // The clock never runs backwards. A zero step still runs the answers queued with no delay.
    _clock += std::max(0.f, unscaledDeltaTime);
    // Answers due now, in due order; answers they schedule wait for a later frame.
    std::vector<Pending> due;
    // Due answers are moved out of the queue before any runs, because a callback may call After,
    // and growing the vector would invalidate an iterator into it.
    for (auto it = _pending.begin(); it != _pending.end();) {
        // The small tolerance absorbs rounding in the summed frame times, so an answer is not held
        // back a frame by a tiny difference.
        if (it->due <= _clock + 1e-9) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Erasing kept queue order, not due order: an answer queued first for 2.0 must still run after
    // one queued later for 1.5 when a long frame covers both.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) {
        p.fn();
    }
}

// Calls made while starting or once started do nothing, so initialized is raised once. Consent and
// country are read from the settings when the delay ends, not when this is called.
void TestAdNetwork::InitializeSdk() {
    if (_initialized || _initializing) {
        return;
    }
    _initializing = true;
    After(_settings.initLatency, [this] {
        _initializing = false;
        // Set before the event, so that a listener can start loading ads straight away.
        _initialized = true;
        _configuration = {_settings.consent, _settings.country};
        if (_verbose) {
            Log::Info("[TestAdNetwork] initialised, country {}", _configuration.countryCode);
        }
        initialized.Raise(_configuration);
    });
}

AdMediation::FormatEvents& TestAdNetwork::EventsOf(Format format) {
    switch (format) {
    case Format::Interstitial:
        return interstitial;
    case Format::Rewarded:
        return rewarded;
    case Format::Banner:
        break;
    }
    return banner;
}

// Finds or creates a unit. The first real use fixes its format, and later calls with another
// format leave it alone; only a placeholder from SetLocalExtraParameter still takes one. The
// reference stays valid while other units are added, since std::map does not move its elements.
TestAdNetwork::Unit& TestAdNetwork::UnitOf(std::string_view adUnit, Format format) {
    auto it = _units.find(adUnit);
    if (it == _units.end()) {
        it = _units.emplace(std::string(adUnit), Unit{}).first;
        it->second.id = std::string(adUnit);
        it->second.format = format;
    } else if (!it->second.formatKnown) {
        it->second.format = format;
    }
    it->second.formatKnown = true;
    return it->second;
}

const TestAdNetwork::Unit* TestAdNetwork::Find(std::string_view adUnit) const {
    const auto it = _units.find(adUnit);
    return it == _units.end() ? nullptr : &it->second;
}

// The format has to match too: a ready interstitial unit is not ready as a rewarded one.
bool TestAdNetwork::IsReady(std::string_view adUnit, Format format) const {
    const Unit* unit = Find(adUnit);
    return _initialized && unit && unit->format == format && unit->state == State::Ready;
}

AdInfo TestAdNetwork::NewCreative(Unit& unit) {
    const bool rewardedAd = unit.format == Format::Rewarded;
    const bool bannerAd = unit.format == Format::Banner;
    AdInfo ad;
    ad.adUnitIdentifier = unit.id;
    ad.adFormat = FormatName(rewardedAd, bannerAd);
    ad.networkName = _settings.network;
    ad.networkPlacement = fmt::format("test-{}", bannerAd ? "banner" : rewardedAd ? "rewarded" : "interstitial");
    ad.placement = unit.placement;
    // The counter is shared by all units, so each filled ad gets its own identifier:
    // test-creative-1, then test-creative-2, whatever the unit.
    ad.creativeIdentifier = fmt::format("test-creative-{}", ++_creatives);
    ad.revenue = bannerAd    ? _settings.revenueBanner
                 : rewardedAd ? _settings.revenueRewarded
                              : _settings.revenueInterstitial;
    return ad;
}

void TestAdNetwork::Load(std::string_view adUnit, Format format) {
    Unit& unit = UnitOf(adUnit, format);
    // Before the SDK has started, the request is answered with a failure and leaves the unit's
    // state and load count alone. A unit already loading or showing ignores the request without an
    // event of its own.
    if (!_initialized || unit.state == State::Loading || unit.state == State::Showing) {
        if (!_initialized) {
            const std::string id = unit.id;
            After(_settings.latency, [this, id, format] {
                EventsOf(format).loadFailed.Raise(id, {AdErrorCode::NetworkError, "the SDK has not started"});
            });
        }
        return;
    }
    ++unit.loads;
    unit.state = State::Loading;
    LogRequest(unit);
    // The callback outlives the caller's string view, so it captures an owned copy and looks the
    // unit up again.
    const std::string id = unit.id;
    After(_settings.latency, [this, id, format] {
        Unit& u = UnitOf(id, format);
        if (u.state != State::Loading) {
            return;
        }
        // Connectivity is checked when the answer is due, so a connection lost during the latency
        // fails the load. The checks run from offline to injected failure to missing fill, and the
        // first that applies is the one reported.
        if (Offline()) {
            FailLoad(u, kOffline);
            return;
        }
        if (Chance(_settings.failLoad)) {
            FailLoad(u, {AdErrorCode::NetworkError, "network error (injected)"});
            return;
        }
        if (!Chance(_settings.fill)) {
            FailLoad(u, {AdErrorCode::NoFill, "no fill"});
            return;
        }
        u.ad = NewCreative(u);
        u.state = State::Ready;
        ++u.fills;
        u.lastError.clear();
        EventsOf(format).loaded.Raise(id, u.ad);
    });
}

void TestAdNetwork::Show(std::string_view adUnit, Format format) {
    Unit& unit = UnitOf(adUnit, format);
    const std::string id = unit.id;
    // _screen is set only when Present runs on a later Update; _screenUnit covers the gap. Of two
    // Show calls in the same frame, the second thus gets NotReady, and its unit keeps its ready
    // ad.
    if (!_initialized || unit.state != State::Ready || _screen || !_screenUnit.empty()) {
        const AdInfo ad = unit.ad;
        After(0.f, [this, id, format, ad] {
            EventsOf(format).displayFailed.Raise(id, {AdErrorCode::NotReady, "no ad ready to show"}, ad);
        });
        return;
    }
    // An injected display failure uses up the ad: the unit returns to idle and must load again.
    if (Chance(_settings.failDisplay)) {
        unit.state = State::Idle;
        const AdInfo ad = unit.ad;
        After(0.f, [this, id, format, ad] {
            EventsOf(format).displayFailed.Raise(id, {AdErrorCode::DisplayFailed, "display failed (injected)"}, ad);
        });
        return;
    }
    // Claimed now, not in Present, so that a Load in between cannot replace the ad about to be
    // shown.
    unit.state = State::Showing;
    _screenUnit = id;
    After(0.f, [this, id] { Present(id); });
}

void TestAdNetwork::Present(const std::string& adUnit) {
    auto it = _units.find(adUnit);
    if (it == _units.end()) {
        return;
    }
    Unit& unit = it->second;
    const bool isRewarded = unit.format == Format::Rewarded;
    TestAdScreen::Content content;
    content.rewarded = isRewarded;
    content.duration = isRewarded ? _settings.rewardedDuration : _settings.interstitialDuration;
    content.skipAfter = _settings.skipAfter;
    content.network = unit.ad.networkName;
    content.creative = unit.ad.creativeIdentifier;
    TestAdScreen& screen = TestAdScreen::Build(Host(), content);
    _screen = &screen;
    FormatEvents& events = EventsOf(unit.format);
    // The previous screen's subscriptions are dropped here, not in Close, which itself runs from
    // one of them.
    _screenSubscriptions.clear();
    // The handlers keep their own copy of the ad, so each event of this screen reports the same
    // creative and revenue.
    const AdInfo ad = unit.ad;
    _screenSubscriptions.push_back(screen.finished.Add([this, adUnit, ad, isRewarded] {
        if (isRewarded) {
            rewardReceived.Raise(adUnit, ad);
        }
    }));
    _screenSubscriptions.push_back(
        screen.clicked.Add([adUnit, ad, &events] { events.clicked.Raise(adUnit, ad); }));
    _screenSubscriptions.push_back(screen.closed.Add([this, adUnit] { Close(adUnit); }));
    events.displayed.Raise(adUnit, ad);
    LogImpression(ad);
    events.revenuePaid.Raise(adUnit, ad);
}

// Frees the screen for the next Show and returns the unit to idle, since a shown ad is spent. The
// state is already idle when hidden is raised, so a listener can load the next ad from it.
void TestAdNetwork::Close(const std::string& adUnit) {
    auto it = _units.find(adUnit);
    if (it == _units.end()) {
        return;
    }
    Unit& unit = it->second;
    if (_screen) {
        Destroy(_screen->gameObject());
    }
    _screen.Reset();
    _screenUnit.clear();
    unit.state = State::Idle;
    const AdInfo ad = unit.ad;
    const Format format = unit.format;
    // After the screen's own click handling has finished.
    After(0.f, [this, adUnit, ad, format] { EventsOf(format).hidden.Raise(adUnit, ad); });
}

void TestAdNetwork::CreateBanner(std::string_view adUnit) {
    Unit& unit = UnitOf(adUnit, Format::Banner);
    if (!_banner) {
        TestAdBanner& strip = TestAdBanner::Build(Host());
        // Takes up a ShowBanner made before the strip existed; otherwise the strip starts
        // inactive.
        strip.gameObject().SetActive(unit.bannerShown);
        _banner = &strip;
        _bannerClick = strip.clicked.Add([this] {
            // The strip does not know which unit it stands for, so a click is raised for each
            // banner unit marked as shown.
            for (const auto& [id, u] : _units) {
                if (u.format == Format::Banner && u.bannerShown) {
                    banner.clicked.Raise(id, u.ad);
                }
            }
        });
    }
    // A unit that is loading or ready is left to its current cycle.
    if (unit.state == State::Idle) {
        LoadBanner(unit.id);
    }
}

// One turn of a banner's load cycle: the answer queues the next turn itself, whether the banner is
// shown or hidden. An SDK that has not started gives a no-fill answer, and the retry picks the
// banner up later.
void TestAdNetwork::LoadBanner(const std::string& adUnit) {
    Unit& unit = UnitOf(adUnit, Format::Banner);
    unit.state = State::Loading;
    ++unit.loads;
    LogRequest(unit);
    After(_settings.latency, [this, adUnit] {
        Unit& u = UnitOf(adUnit, Format::Banner);
        if (Offline()) {
            FailLoad(u, kOffline);
        } else if (!_initialized || Chance(_settings.failLoad) || !Chance(_settings.fill)) {
            FailLoad(u, {AdErrorCode::NoFill, "no fill"});
        } else {
            u.ad = NewCreative(u);
            u.state = State::Ready;
            ++u.fills;
            u.lastError.clear();
            if (_banner) {
                _banner->SetCreative(u.ad.networkName, u.ad.creativeIdentifier);
            }
            banner.loaded.Raise(adUnit, u.ad);
            // An ad filled while hidden earns nothing yet; SetBannerShown counts it when the
            // banner appears.
            if (u.bannerShown) {
                LogImpression(u.ad);
                banner.revenuePaid.Raise(adUnit, u.ad);
            }
        }
        // Banners refresh themselves, and retry after a failure, on their own.
        if (_settings.bannerRefresh > 0.f) {
            // A failed load waits the latency but at least 2 seconds: a latency of 0.5 gives 2,
            // one of 3 gives 3. A refresh setting of zero or less stops retries as well as
            // refreshes.
            const float wait = u.state == State::Ready ? _settings.bannerRefresh : std::max(_settings.latency, 2.f);
            After(wait, [this, adUnit] { LoadBanner(adUnit); });
        }
    });
}

void TestAdNetwork::SetBannerShown(std::string_view adUnit, bool shown) {
    // Remembered for a banner that is still being created.
    Unit& unit = UnitOf(adUnit, Format::Banner);
    // UnitOf keeps a format that is already known, so the identifier of a full-screen unit ends up
    // here and is ignored.
    if (unit.format != Format::Banner) {
        return;
    }
    const bool wasShown = unit.bannerShown;
    unit.bannerShown = shown;
    if (_banner) {
        _banner->gameObject().SetActive(shown);
    }
    // Only the change from hidden to shown counts, so repeating ShowBanner adds no impression.
    if (shown && !wasShown && unit.state == State::Ready) {
        LogImpression(unit.ad);
        banner.revenuePaid.Raise(unit.id, unit.ad);
    }
}

bool TestAdNetwork::IsBannerShown(std::string_view adUnit) const {
    const Unit* unit = Find(adUnit);
    return unit && unit->bannerShown;
}

void TestAdNetwork::SetBannerPlacement(std::string_view adUnit, std::string_view placement) {
    Unit& unit = UnitOf(adUnit, Format::Banner);
    unit.placement = std::string(placement);
    // The current ad is updated as well, so its later events carry the new placement without
    // waiting for a reload.
    unit.ad.placement = unit.placement;
}

void TestAdNetwork::SetLocalExtraParameter(std::string_view adUnit, std::string_view name, std::string_view value) {
    auto it = _units.find(adUnit);
    if (it == _units.end()) {
        // The format is learnt from the first load or banner creation; until then it is a placeholder.
        it = _units.emplace(std::string(adUnit), Unit{}).first;
        it->second.id = std::string(adUnit);
        it->second.formatKnown = false;
    }
    it->second.extras[std::string(name)] = std::string(value);
}

std::string TestAdNetwork::ExtraParameter(std::string_view adUnit, std::string_view name) const {
    const Unit* unit = Find(adUnit);
    if (!unit) {
        return {};
    }
    const auto it = unit->extras.find(name);
    return it == unit->extras.end() ? std::string() : it->second;
}

// Counts accepted loads, including a banner's automatic refreshes and retries; an unknown unit
// gives 0.
int TestAdNetwork::LoadRequests(std::string_view adUnit) const {
    const Unit* unit = Find(adUnit);
    return unit ? unit->loads : 0;
}

TestAdScreen* TestAdNetwork::Screen() const {
    return _screen.Get();
}

TestAdBanner* TestAdNetwork::Banner() const {
    return _banner.Get();
}

void TestAdNetwork::SetHasUserConsent(bool consent) {
    // Logs changes only. Consent starts as refused, so a first refusal is silent.
    if (consent != _consent) {
        Log::Info("[TestAdNetwork] user consent {}: ad requests are {}", consent ? "given" : "refused",
                  consent ? "personalised" : "non-personalised");
    }
    _consent = consent;
}

void TestAdNetwork::LogRequest(const Unit& unit) {
    const bool bannerAd = unit.format == Format::Banner;
    // Consent is recorded as it stands at the request; changing it later does not alter earlier
    // entries.
    Request request{unit.id, FormatName(unit.format == Format::Rewarded, bannerAd), _consent};
    if (_verbose) {
        Log::Info("[TestAdNetwork] request {} ({}, {})", request.adUnit, request.format,
                  request.personalised ? "personalised" : "non-personalised");
    }
    _requests.push_back(std::move(request));
    // One entry is added per call, so removing one is enough to keep the limit: the 65th request
    // pushes out the first.
    if (_requests.size() > RequestLogSize) {
        _requests.pop_front();
    }
}

void TestAdNetwork::LogImpression(const AdInfo& ad) {
    _impressions.push_back({ad.adUnitIdentifier, ad.adFormat, ad.networkName, ad.creativeIdentifier, ad.revenue});
    if (_impressions.size() > ImpressionLogSize) {
        _impressions.pop_front();
    }
}

void TestAdNetwork::FailLoad(Unit& unit, const AdError& error) {
    // Idle before the event is raised, because Load ignores a unit that is still loading and a
    // listener may retry at once.
    unit.state = State::Idle;
    unit.lastError = fmt::format("{} {}", error.code, error.message);
    // The unit's identifier is copied: a listener may load again and touch the unit map.
    const std::string id = unit.id;
    EventsOf(unit.format).loadFailed.Raise(id, error);
}

std::vector<TestAdNetwork::UnitStatus> TestAdNetwork::Units() const {
    std::vector<UnitStatus> units;
    for (const auto& [id, unit] : _units) {
        // A unit known only through its extra parameters has no real format yet, so it is left
        // out.
        if (!unit.formatKnown) {
            continue;
        }
        const char* state = unit.state == State::Loading ? "loading"
                            : unit.state == State::Ready ? "ready"
                            : unit.state == State::Showing ? "showing"
                                                           : "idle";
        units.push_back({id, FormatName(unit.format == Format::Rewarded, unit.format == Format::Banner), state,
                         unit.loads, unit.fills, unit.lastError});
    }
    return units;
}

void TestAdNetwork::ShowMediationDebugger() {
    // One debugging screen at a time; a repeated call leaves the open one in place.
    if (_debugScreen) {
        return;
    }
    _debugScreen = &TestAdDebugScreen::Build(Host(), *this);
}

TestAdDebugScreen* TestAdNetwork::DebugScreen() const { return _debugScreen.Get(); }

} // namespace engine
