#include "hostlib/lv2/lv2host.h"

#include "lv2/atom/atom.h"
#include "lv2/atom/util.h"
#include "lv2/presets/presets.h"
#include "lv2/urid/urid.h"

#include <algorithm>
#include <cstring>

namespace k39::host::lv2 {

namespace {

struct Node
{
	explicit Node (LilvNode* n)
	    : node (n)
	{}
	~Node () { lilv_node_free (node); }
	Node (const Node&) = delete;
	Node& operator= (const Node&) = delete;
	LilvNode* node;
};

std::string folderUri (const std::string& path)
{
	std::string folder = path;
	if (folder.empty () || folder.back () != '/')
		folder += '/';
	return folder;
}

}  // namespace

std::unique_ptr<Lv2World> Lv2World::load (const std::string& bundlePath, std::string& error)
{
	std::unique_ptr<Lv2World> w (new Lv2World ());
	w->world_ = lilv_world_new ();
	if (!w->world_)
	{
		error = "lilv could not make a world";
		return nullptr;
	}
	w->mapFeature_ = {LV2_URID__map, w->urids_.mapFeature ()};
	w->unmapFeature_ = {LV2_URID__unmap, w->urids_.unmapFeature ()};
	// LV2's core vocabulary, for the plug-in classes, then the bundle.
	Node core (lilv_new_file_uri (w->world_, nullptr, K39_LV2_BUNDLES_DIR "/core.lv2/"));
	lilv_world_load_bundle (w->world_, core.node);
	lilv_world_load_specifications (w->world_);
	lilv_world_load_plugin_classes (w->world_);
	Node bundle (lilv_new_file_uri (w->world_, nullptr, folderUri (bundlePath).c_str ()));
	lilv_world_load_bundle (w->world_, bundle.node);
	if (lilv_plugins_size (lilv_world_get_all_plugins (w->world_)) == 0)
	{
		error = "no LV2 plug-in in " + bundlePath;
		return nullptr;
	}
	return w;
}

Lv2World::~Lv2World ()
{
	if (world_)
		lilv_world_free (world_);
}

const LilvPlugin* Lv2World::plugin (const std::string& uri) const
{
	Node node (lilv_new_uri (world_, uri.c_str ()));
	return lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world_), node.node);
}

std::vector<std::string> Lv2World::presets (const LilvPlugin* plugin) const
{
	std::vector<std::string> uris;
	Node presetClass (lilv_new_uri (world_, LV2_PRESETS__Preset));
	LilvNodes* related = lilv_plugin_get_related (plugin, presetClass.node);
	LILV_FOREACH (nodes, i, related)
	uris.push_back (lilv_node_as_uri (lilv_nodes_get (related, i)));
	lilv_nodes_free (related);
	std::sort (uris.begin (), uris.end ());
	return uris;
}

std::vector<const LV2_Feature*> Lv2World::features (const std::vector<const LV2_Feature*>& extra)
{
	std::vector<const LV2_Feature*> list{&mapFeature_, &unmapFeature_};
	list.insert (list.end (), extra.begin (), extra.end ());
	list.push_back (nullptr);
	return list;
}

std::unique_ptr<Lv2Instance> Lv2Instance::create (Lv2World& world, const std::string& pluginUri, double sampleRate,
                                                  std::string& error, bool offerFeatures)
{
	std::unique_ptr<Lv2Instance> p (new Lv2Instance (world));
	p->plugin_ = world.plugin (pluginUri);
	if (!p->plugin_)
	{
		error = "no plug-in " + pluginUri;
		return nullptr;
	}
	p->features_ = offerFeatures ? world.features () : std::vector<const LV2_Feature*>{nullptr};

	// Every feature the plug-in requires must be among those offered.
	LilvNodes* required = lilv_plugin_get_required_features (p->plugin_);
	LILV_FOREACH (nodes, i, required)
	{
		const char* uri = lilv_node_as_uri (lilv_nodes_get (required, i));
		const bool offered = std::any_of (p->features_.begin (), p->features_.end () - 1,
		                                  [uri] (const LV2_Feature* f) { return std::strcmp (f->URI, uri) == 0; });
		if (!offered)
		{
			error = std::string ("the plug-in requires a feature this host does not offer: ") + uri;
			lilv_nodes_free (required);
			return nullptr;
		}
	}
	lilv_nodes_free (required);

	LilvWorld* w = world.world ();
	Node input (lilv_new_uri (w, LV2_CORE__InputPort)), output (lilv_new_uri (w, LV2_CORE__OutputPort));
	Node controlType (lilv_new_uri (w, LV2_CORE__ControlPort)), audioType (lilv_new_uri (w, LV2_CORE__AudioPort));
	Node atomType (lilv_new_uri (w, LV2_ATOM__AtomPort));
	const std::uint32_t ports = lilv_plugin_get_num_ports (p->plugin_);
	p->controls_.assign (ports, 0.f);
	std::vector<float> defaults (ports, 0.f);
	lilv_plugin_get_port_ranges_float (p->plugin_, nullptr, nullptr, defaults.data ());
	for (std::uint32_t i = 0; i < ports; ++i)
	{
		const LilvPort* port = lilv_plugin_get_port_by_index (p->plugin_, i);
		const bool in = lilv_port_is_a (p->plugin_, port, input.node);
		if (in == lilv_port_is_a (p->plugin_, port, output.node))
		{
			error = "port " + std::to_string (i) + " is neither an input nor an output";
			return nullptr;
		}
		if (lilv_port_is_a (p->plugin_, port, controlType.node))
		{
			if (in)
			{
				p->controls_[i] = defaults[i];
				p->controlInputs_.push_back (i);
			}
		}
		else if (lilv_port_is_a (p->plugin_, port, audioType.node))
			(in ? p->audioIn_ : p->audioOut_).push_back (i);
		else if (lilv_port_is_a (p->plugin_, port, atomType.node))
			(in ? p->atomIn_ : p->atomOut_).push_back (i);
		else
		{
			error = "port " + std::to_string (i) + " has a type this host does not know";
			return nullptr;
		}
	}

	p->instance_ = lilv_plugin_instantiate (p->plugin_, sampleRate, p->features_.data ());
	if (!p->instance_)
	{
		error = "the plug-in refused to be instantiated";
		return nullptr;
	}
	for (std::uint32_t i = 0; i < ports; ++i)
	{
		const LilvPort* port = lilv_plugin_get_port_by_index (p->plugin_, i);
		if (lilv_port_is_a (p->plugin_, port, controlType.node))
			lilv_instance_connect_port (p->instance_, i, &p->controls_[i]);
	}
	p->atomBuffers_.assign (p->atomIn_.size () + p->atomOut_.size (),
	                        std::vector<std::uint64_t> (kAtomCapacity / sizeof (std::uint64_t)));
	p->atomPortsConnected_ = offerFeatures;
	p->sequenceType_ = world.urids ().map (LV2_ATOM__Sequence);
	p->chunkType_ = world.urids ().map (LV2_ATOM__Chunk);
	if (!offerFeatures)
		return p;
	for (std::size_t a = 0; a < p->atomIn_.size (); ++a)
		lilv_instance_connect_port (p->instance_, p->atomIn_[a], p->atomBuffers_[a].data ());
	for (std::size_t a = 0; a < p->atomOut_.size (); ++a)
		lilv_instance_connect_port (p->instance_, p->atomOut_[a], p->atomBuffers_[p->atomIn_.size () + a].data ());
	return p;
}

Lv2Instance::~Lv2Instance ()
{
	if (instance_)
	{
		deactivate ();
		lilv_instance_free (instance_);
	}
}

int Lv2Instance::portIndex (const char* symbol) const
{
	Node node (lilv_new_string (world_.world (), symbol));
	const LilvPort* port = lilv_plugin_get_port_by_symbol (plugin_, node.node);
	return port ? static_cast<int> (lilv_port_get_index (plugin_, port)) : -1;
}

void Lv2Instance::activate ()
{
	if (!active_)
		lilv_instance_activate (instance_);
	active_ = true;
}

void Lv2Instance::deactivate ()
{
	if (active_)
		lilv_instance_deactivate (instance_);
	active_ = false;
}

void Lv2Instance::connectPort (std::uint32_t port, void* data) { lilv_instance_connect_port (instance_, port, data); }

void Lv2Instance::queueEvent (LV2_URID type, const void* body, std::uint32_t size)
{
	LV2_Atom_Event event{};
	event.time.frames = 0;
	event.body.type = type;
	event.body.size = size;
	const auto* head = reinterpret_cast<const std::uint8_t*> (&event);
	queued_.insert (queued_.end (), head, head + sizeof (event));
	const auto* bytes = static_cast<const std::uint8_t*> (body);
	queued_.insert (queued_.end (), bytes, bytes + size);
	queued_.resize (queued_.size () + (lv2_atom_pad_size (size) - size), 0);
}

void Lv2Instance::prepareAtomPorts ()
{
	for (std::size_t a = 0; a < atomIn_.size (); ++a)
	{
		auto* seq = reinterpret_cast<LV2_Atom_Sequence*> (atomBuffers_[a].data ());
		const std::size_t room = kAtomCapacity - sizeof (LV2_Atom_Sequence);
		const std::size_t events = a == 0 ? std::min (queued_.size (), room) : 0;
		seq->atom.type = sequenceType_;
		seq->atom.size = static_cast<std::uint32_t> (sizeof (LV2_Atom_Sequence_Body) + events);
		seq->body.unit = 0;
		seq->body.pad = 0;
		if (events)
			std::memcpy (seq + 1, queued_.data (), events);
	}
	queued_.clear ();
	for (std::size_t a = 0; a < atomOut_.size (); ++a)
	{
		// An output sequence starts as a chunk of the whole capacity, for the plug-in to fill.
		auto* seq = reinterpret_cast<LV2_Atom_Sequence*> (atomBuffers_[atomIn_.size () + a].data ());
		seq->atom.type = chunkType_;
		seq->atom.size = kAtomCapacity - sizeof (LV2_Atom);
	}
}

bool Lv2Instance::collectNotifications ()
{
	notifications_.clear ();
	for (std::size_t a = 0; a < atomOut_.size (); ++a)
	{
		const auto* seq = reinterpret_cast<const LV2_Atom_Sequence*> (atomBuffers_[atomIn_.size () + a].data ());
		if (seq->atom.type != sequenceType_ || seq->atom.size < sizeof (LV2_Atom_Sequence_Body) ||
		    seq->atom.size > kAtomCapacity - sizeof (LV2_Atom))
			return false;
		LV2_ATOM_SEQUENCE_FOREACH (seq, event)
		{
			const auto* head = reinterpret_cast<const std::uint8_t*> (&event->body);
			const std::size_t bytes = sizeof (LV2_Atom) + event->body.size;
			if (head + bytes > reinterpret_cast<const std::uint8_t*> (seq) + sizeof (LV2_Atom) + seq->atom.size)
				return false;
			notifications_.emplace_back (head, head + bytes);
		}
	}
	return true;
}

void Lv2Instance::prepareBlock (const float* const* inputs, float* const* outputs)
{
	for (std::size_t c = 0; c < audioIn_.size (); ++c)
		lilv_instance_connect_port (instance_, audioIn_[c], inputs ? const_cast<float*> (inputs[c]) : nullptr);
	for (std::size_t c = 0; c < audioOut_.size (); ++c)
		lilv_instance_connect_port (instance_, audioOut_[c], outputs ? outputs[c] : nullptr);
	if (atomPortsConnected_)
		prepareAtomPorts ();
}

bool Lv2Instance::finishBlock () { return !atomPortsConnected_ || collectNotifications (); }

bool Lv2Instance::run (const float* const* inputs, float* const* outputs, std::uint32_t frames)
{
	prepareBlock (inputs, outputs);
	lilv_instance_run (instance_, frames);
	return finishBlock ();
}

const LV2_State_Interface* Lv2Instance::stateInterface () const
{
	return static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance_, LV2_STATE__interface));
}

namespace {

const void* portValue (const char* symbol, void* userData, uint32_t* size, uint32_t* type)
{
	auto* self = static_cast<Lv2Instance*> (userData);
	const int port = self->portIndex (symbol);
	if (port < 0)
	{
		*size = 0;
		*type = 0;
		return nullptr;
	}
	*size = sizeof (float);
	*type = self->world ().urids ().map (LV2_ATOM__Float);
	return &self->control (static_cast<std::uint32_t> (port));
}

void setPortValue (const char* symbol, void* userData, const void* value, uint32_t size, uint32_t type)
{
	auto* self = static_cast<Lv2Instance*> (userData);
	const int port = self->portIndex (symbol);
	if (port < 0 || size != sizeof (float) || type != self->world ().urids ().map (LV2_ATOM__Float))
		return;
	std::memcpy (&self->control (static_cast<std::uint32_t> (port)), value, sizeof (float));
}

}  // namespace

LilvState* Lv2Instance::saveState ()
{
	return lilv_state_new_from_instance (plugin_, instance_, world_.urids ().mapFeature (), nullptr, nullptr, nullptr,
	                                     nullptr, portValue, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
	                                     features_.data ());
}

void Lv2Instance::restoreState (const LilvState* state)
{
	lilv_state_restore (state, instance_, setPortValue, this, 0, features_.data ());
}

}  // namespace k39::host::lv2
